#include "platform/widgets/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

TEST(Modal, ScriptFillsTheDialogAndAnswers)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    script.script([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("東京建設"));
        return int(QDialog::Accepted);
    });
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("txtName"));
    EXPECT_EQ(platform::execModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("東京建設"));
    EXPECT_EQ(script.shown(), QList<QString>{QStringLiteral("QDialog")});
}

TEST(Modal, UnscriptedDialogFailsInsteadOfWaiting)
{
    QDialog dialog;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform::execModal(dialog), QDialog::Rejected), "unscripted modal dialog");
}

TEST(Modal, ADialogLargerThanTheScreenOpensWholeOnIt)
{
    platform::ScriptedModals script;
    platform::ScopedModalRunner scope(&script);
    QDialog dialog;
    const QRect area = dialog.screen()->availableGeometry();
    dialog.resize(area.width() + 300, area.height() + 200);
    dialog.move(area.topLeft() + QPoint(200, 100));
    QRect seen;
    script.script([&seen](QDialog &d) {
        seen = d.geometry();
        return int(QDialog::Accepted);
    });
    platform::execModal(dialog);
    EXPECT_TRUE(area.contains(seen)) << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
}
