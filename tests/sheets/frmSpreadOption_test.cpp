#include "sheets/SheetFixture.h"

#include "sheets/frmSpreadOption.h"
#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace sheettest;

namespace {

class frmSpreadOptionTest : public SheetTest {
protected:
    static QString stored(const StoredValue &value) { return MdlRegistory::Read(value); }
};

// The paste of a size box's own menu goes over its selection: opening the menu does not leave the
// box, whose normalising would drop the selection (500 and a pasted 7 made 5007).
TEST_F(frmSpreadOptionTest, ASizeBoxsOwnMenuPastesOverItsSelection)
{
    frmSpreadOption dialog;
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    for (QLineEdit *box : dialog.txtRowCol) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("7"));
        windowinput::pasteFromMenu(box);
        EXPECT_EQ(box->text(), QStringLiteral("7")) << box->objectName().toStdString();
    }
}

TEST_F(frmSpreadOptionTest, SizeBoxesAreHeldToTheLimits)
{
    frmSpreadOption dialog;
    EXPECT_EQ(gDialogResult, -1);
    EXPECT_EQ(dialog.txtRowCol[0]->text(), QStringLiteral("500"));
    EXPECT_EQ(dialog.txtRowCol[1]->text(), QStringLiteral("30"));
    EXPECT_TRUE(dialog.optEnter[0]->isChecked());
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    EXPECT_EQ(dialog.txtRowCol[0]->toolTip(), QStringLiteral("1～32767"));
    EXPECT_EQ(dialog.txtRowCol[1]->toolTip(), QStringLiteral("1～256"));

    struct Case {
        int box;
        const char *typed;
        const char *shown;
    } cases[] = {{0, "0", "1"},    {0, "99999", "32767"}, {1, "300", "256"}, {0, "007", "7"},
                 {0, "1.5", "1.5"}, {1, "", "1"},         {0, "-3", "1"}};
    for (const Case &c : cases) {
        dialog.txtRowCol[c.box]->setText(QString::fromLatin1(c.typed));
        dialog.NormalizeSizeBox(c.box);
        EXPECT_EQ(dialog.txtRowCol[c.box]->text(), QString::fromLatin1(c.shown)) << c.typed;
    }

    // Letters cannot be typed; a key enables Apply; Enter normalises.
    dialog.txtRowCol[0]->clear();
    dialog.cmdApply->setEnabled(false);
    for (const auto &[k, t] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_4, "4"}, std::pair{Qt::Key_Period, "."},
                               std::pair{Qt::Key_5, "5"}, std::pair{Qt::Key_Minus, "-"}}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(dialog.txtRowCol[0], &press);
    }
    EXPECT_EQ(dialog.txtRowCol[0]->text(), QStringLiteral("4.5"));
    // A wide digit is typed as the narrow one.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("６"));
    QApplication::sendEvent(dialog.txtRowCol[0], &wide);
    EXPECT_EQ(dialog.txtRowCol[0]->text(), QStringLiteral("4.56"));
    dialog.txtRowCol[0]->setText(QStringLiteral("4.5"));
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    dialog.txtRowCol[1]->setText(QStringLiteral("999"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.txtRowCol[1], &enter);
    EXPECT_EQ(dialog.txtRowCol[1]->text(), QStringLiteral("256"));
}

TEST_F(frmSpreadOptionTest, AHalfRowIsOneRow)
{
    openWindow();
    frmSpreadOption dialog;
    dialog.txtRowCol[0]->setText(QStringLiteral("0.5"));
    dialog.txtRowCol[1]->setText(QStringLiteral("2.5"));
    dialog.cmdOK->click();
    EXPECT_EQ(gSpreadSize.Rows, 1);
    EXPECT_EQ(gSpreadSize.Cols, 2);
    EXPECT_EQ(stored(SettingValues::SpreadRows), QStringLiteral("1"));
    EXPECT_EQ(gDialogResult, 2);
}

TEST_F(frmSpreadOptionTest, ShrinkingAskedOnlyForASheetWorthKeeping)
{
    openWindow();
    typeInto(2, 400, QStringLiteral("下の方"));
    {
        frmSpreadOption dialog;
        dialog.txtRowCol[0]->setText(QStringLiteral("300"));
        prompts.answer(platform::vbNo);
        dialog.cmdApply->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text,
                  QStringLiteral("表の行数または列数が小さな値に変更されました。一部のデータが失われる可能性があります。\nこのまま続けますか？"));
        EXPECT_EQ(gSpreadSize.Rows, 500);
        EXPECT_EQ(gSpreadCells.text(2, 400), QStringLiteral("下の方"));
        EXPECT_EQ(gDialogResult, -1);
        EXPECT_TRUE(dialog.cmdApply->isEnabled());
    }

    // A new sheet that nobody changed shrinks without a question.
    prompts.clear();
    gSpreadChanged = false;
    gSpreadHasFile = false;
    frmSpreadOption dialog;
    dialog.txtRowCol[0]->setText(QStringLiteral("300"));
    dialog.cmdApply->click();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(gSpreadSize.Rows, 300);
    EXPECT_EQ(gSpreadCells.rows(), 300);
    EXPECT_EQ(gSpreadCells.text(2, 400), QString());
}

TEST_F(frmSpreadOptionTest, ApplyThenCancelKeepsTheAppliedSize)
{
    openWindow();
    onDialog<frmSpreadOption>([](frmSpreadOption &d) {
        d.txtRowCol[0]->setText(QStringLiteral("800"));
        d.txtRowCol[1]->setText(QStringLiteral("40"));
        d.optEnter[1]->click();
        d.cmdApply->click();
        EXPECT_FALSE(d.cmdApply->isEnabled());
        d.cmdCancel->click();
        return d.result();
    });
    commands.ShowSpreadOptions();
    EXPECT_EQ(gDialogResult, 1);
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(gSpreadSize.Rows, 800);
    EXPECT_EQ(gSpreadSize.EnterMove, 1);
    EXPECT_EQ(grid().maxRows(), 800);
    EXPECT_EQ(grid().maxCols(), 40);
    EXPECT_EQ(grid().enterAction(), platform::SpreadGrid::EnterAction::Down);
    EXPECT_EQ(stored(SettingValues::SpreadRows), QStringLiteral("800"));
    EXPECT_EQ(stored(SettingValues::SpreadCols), QStringLiteral("40"));
    EXPECT_EQ(stored(SettingValues::SprEntMove), QStringLiteral("1"));

    // A new sheet takes the size chosen here.
    prompts.answer(platform::vbNo);
    commands.NewSpreadFile();
    EXPECT_EQ(grid().maxRows(), 800);
}

TEST_F(frmSpreadOptionTest, OkWithoutAChangeStillMarksTheSheetAndWritesTheSettings)
{
    openWindow();
    ASSERT_FALSE(gSpreadChanged);
    onDialog<frmSpreadOption>([](frmSpreadOption &d) {
        d.cmdOK->click();
        return d.result();
    });
    commands.ShowSpreadOptions();
    EXPECT_EQ(gDialogResult, 2);
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("SpreadRows"),
                                        QStringLiteral("(none)")),
              QStringLiteral("500"));

    // Cancel alone changes nothing.
    gSpreadChanged = false;
    onDialog<frmSpreadOption>([](frmSpreadOption &d) {
        d.cmdCancel->click();
        return d.result();
    });
    commands.ShowSpreadOptions();
    EXPECT_EQ(gDialogResult, -1);
    EXPECT_FALSE(gSpreadChanged);
}

}  // namespace
