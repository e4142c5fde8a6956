#include "platform/widgets/Modal.h"

#include <QDialog>
#include <QLineEdit>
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
