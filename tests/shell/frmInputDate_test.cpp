/*
 * Tests frmInputDate, the date dialog that shows a date as era, year, month and day, and the
 * basInputDate wrappers around it, with the clock fixed so that today gives known digits. The six
 * txtDate boxes hold the year tens, year ones, month tens, month ones, day tens and day ones, and
 * boxes() reads them back as one string. Key tests show and activate the dialog first, because
 * typed digits move the focus and typeKeys follows that focus. The wrapper tests run the dialog
 * through ScriptedModals, whose scripts press buttons and return the result.
 */
#include "shell/frmInputDate.h"

#include "platform/Clock.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Today is 1 April 2026 (令和8年) in every test here.
class InputDateTest : public ::testing::Test {
protected:
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};

    // Sends each character as a key press with no key code to whichever widget has focus at that
    // moment, falling back to target, so digits land where the dialog moved the focus.
    static void typeKeys(QWidget *target, const QString &text)
    {
        for (const QChar c : text) {
            QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &press);
        }
    }
    // Unlike typeKeys, sends to target even when the focus is elsewhere.
    static void key(QWidget *target, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // The dialog shown and active, so that focus moves as the user sees it.
    static void showActive(frmInputDate &dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.activateWindow();
        QCoreApplication::processEvents();
    }
    // Joins the boxes with "_" for an empty one, so 08123_ means the day ones box is blank; a year
    // tens box holding 10 makes the string seven characters long.
    static QString boxes(const frmInputDate &dialog)
    {
        QString out;
        for (const QLineEdit *box : dialog.txtDate)
            out += box->text().isEmpty() ? u("_") : box->text();
        return out;
    }
};

}  // namespace

TEST_F(InputDateTest, ShowsTheDateInItsEraAndConfirmsWithOverflow)
{
    frmInputDate dialog;
    EXPECT_EQ(dialog.windowTitle(), u("日付の入力"));
    ASSERT_EQ(dialog.lstNengo->count(), 5);
    EXPECT_EQ(dialog.lstNengo->item(0)->text(), u("令和(R)"));
    EXPECT_EQ(boxes(dialog), u("080401"));
    EXPECT_EQ(dialog.lstNengo->currentRow(), 0);

    dialog.SetDate(u("平成16年04月01日"));
    EXPECT_EQ(boxes(dialog), u("160401"));
    EXPECT_EQ(dialog.lstNengo->currentItem()->text(), u("平成(H)"));

    // 平成 01/02/30 is 2 March 1989.
    showActive(dialog);
    dialog.txtDate[0]->setFocus();
    typeKeys(dialog.txtDate[0], u("010230"));
    EXPECT_EQ(boxes(dialog), u("010230"));
    // After the sixth digit the focus goes to OK.
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK);
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.GetDate(), QDate(1989, 3, 2));
    EXPECT_EQ(dialog.EditClnd(), u("平成"));
    // The parts come back without leading zeros.
    EXPECT_EQ(dialog.EditYearJP(), u("1"));
    EXPECT_EQ(dialog.EditMonth(), u("3"));
    EXPECT_EQ(dialog.EditDay(), u("2"));
    EXPECT_EQ(dialog.EditYearW(), u("1989"));
}

TEST_F(InputDateTest, DigitBoxesTakeTheirDigitsAndMoveOn)
{
    frmInputDate dialog;
    showActive(dialog);
    dialog.txtDate[2]->setFocus();
    typeKeys(dialog.txtDate[2], u("5"));  // not a month tens digit
    EXPECT_EQ(boxes(dialog), u("080401"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtDate[2]);
    // The x is ignored; 1 and 2 fill the month boxes, and the focus jumps on to the day tens box.
    typeKeys(dialog.txtDate[2], u("1x2"));
    EXPECT_EQ(boxes(dialog), u("081201"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtDate[4]);
    // 4 cannot be a day tens digit, so the box keeps 0.
    typeKeys(dialog.txtDate[4], u("4"));
    EXPECT_EQ(boxes(dialog), u("081201"));
    // Input method off in digit boxes.
    EXPECT_FALSE(dialog.txtDate[4]->testAttribute(Qt::WA_InputMethodEnabled));

    // Arrow keys step a box holding a number; Enter, Right and Left move the focus.
    key(dialog.txtDate[4], Qt::Key_Up);
    // Up steps the day tens from 0 to 1.
    EXPECT_EQ(boxes(dialog), u("081211"));
    key(dialog.txtDate[4], Qt::Key_Down);
    key(dialog.txtDate[4], Qt::Key_Down);
    // Down from 1 gives 0, and Down from 0 wraps to 3, the highest day tens digit.
    EXPECT_EQ(boxes(dialog), u("081231"));
    key(dialog.txtDate[4], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtDate[3]);
    // Return in box 3 moves to box 4, where Right moves on to box 5.
    key(dialog.txtDate[3], Qt::Key_Return);
    key(dialog.txtDate[4], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtDate[5]);
    dialog.txtDate[5]->clear();
    key(dialog.txtDate[5], Qt::Key_Up);
    // An arrow leaves an empty box empty.
    EXPECT_EQ(boxes(dialog), u("08123_"));

    // A wide digit is typed as the narrow one.
    dialog.txtDate[0]->setFocus();
    typeKeys(dialog.txtDate[0], u("１"));
    EXPECT_EQ(boxes(dialog), u("18123_"));
}

TEST_F(InputDateTest, LettersChooseTheEra)
{
    frmInputDate dialog;
    showActive(dialog);
    const struct {
        const char *letter;
        const char *era;
    } cases[] = {{"h", "平成(H)"}, {"s", "昭和(S)"}, {"t", "大正(T)"}, {"M", "明治(M)"}, {"r", "令和(R)"}};
    // M in upper case chooses its era just as the lower-case letters do.
    for (const auto &c : cases) {
        dialog.cmdToday->setFocus();
        typeKeys(dialog.cmdToday, u(c.letter));
        EXPECT_EQ(dialog.lstNengo->currentItem()->text(), u(c.era)) << c.letter;
        // Choosing an era also moves the focus to the year tens box.
        EXPECT_EQ(QApplication::focusWidget(), dialog.txtDate[0]) << c.letter;
    }
    // Typed into a digit box, a letter chooses the era as well.
    typeKeys(dialog.txtDate[0], u("s"));
    EXPECT_EQ(dialog.lstNengo->currentItem()->text(), u("昭和(S)"));
    EXPECT_EQ(boxes(dialog), u("080401"));
}

TEST_F(InputDateTest, MonthTensStepsKeepTheMonthPossible)
{
    frmInputDate dialog;
    dialog.SetDate(QDate(2026, 10, 1));
    dialog.txtDate[3]->setText(u("5"));
    // A month ones digit of 5 makes month 15 until a step corrects it.
    EXPECT_EQ(boxes(dialog), u("081501"));
    dialog.cmdUp[2]->click();
    // Up from month tens 1 wraps to 0, giving month 05.
    EXPECT_EQ(boxes(dialog), u("080501"));
    dialog.cmdDown[2]->click();
    // Down to tens 1 would make month 15, so the ones digit drops to 0, giving month 10.
    EXPECT_EQ(boxes(dialog), u("081001"));
}

TEST_F(InputDateTest, HoldingASpinButtonRepeatsUntilReleased)
{
    frmInputDate dialog;
    dialog.SetDate(QDate(2026, 4, 1));
    QPushButton *up = dialog.cmdUp[5];
    const QColor normal = up->palette().color(QPalette::ButtonText);
    // Pressing starts the 200 ms repeat timer, colours the button text blue and records box 5 as
    // the one being spun.
    emit up->pressed();
    EXPECT_TRUE(dialog.tmr->isActive());
    EXPECT_EQ(dialog.tmr->interval(), 200);
    EXPECT_EQ(up->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    EXPECT_EQ(dialog.spinBox(), 5);
    // Each tick steps the day ones, so two ticks take 01 to 03.
    dialog.SpinTick();
    dialog.SpinTick();
    EXPECT_EQ(boxes(dialog), u("080403"));
    emit up->released();
    // The release stops the timer and forgets the box; the click that follows adds the last step,
    // 03 to 04.
    emit up->clicked();
    EXPECT_FALSE(dialog.tmr->isActive());
    EXPECT_EQ(dialog.spinBox(), -1);
    EXPECT_EQ(up->palette().color(QPalette::ButtonText), normal);
    EXPECT_EQ(boxes(dialog), u("080404"));
    dialog.SpinTick();
    // With no box recorded, a late tick changes nothing.
    EXPECT_EQ(boxes(dialog), u("080404"));
}

TEST_F(InputDateTest, ShowTypesFixTheEraOrTheYear)
{
    frmInputDate fixed;
    fixed.SetDate(u("令和07年12月24日"));
    // Type 1 fixes the era: the list is hidden and a label names the era instead.
    fixed.SetShowType(1);
    EXPECT_TRUE(fixed.lstNengo->isHidden());
    EXPECT_FALSE(fixed.lblNengo->isHidden());
    EXPECT_EQ(fixed.lblNengo->text(), u("令和"));
    fixed.cmdOK->click();
    EXPECT_EQ(fixed.GetDate(), QDate(2025, 12, 24));
    EXPECT_EQ(fixed.EditClnd(), u("令和"));

    frmInputDate monthDay;
    monthDay.SetDate(u("平成10年02月28日"));
    monthDay.SetShowType(2);
    EXPECT_TRUE(monthDay.txtDate[0]->isHidden());
    EXPECT_TRUE(monthDay.cmdUp[1]->isHidden());
    EXPECT_TRUE(monthDay.lstNengo->isHidden());
    // Type 2 hides the year and era; the year comes from today, so 28 February stepped down gives
    // 27 February 2026 with no era.
    monthDay.cmdDown[5]->click();
    monthDay.cmdOK->click();
    EXPECT_EQ(monthDay.GetDate(), QDate(2026, 2, 27));
    EXPECT_EQ(monthDay.EditClnd(), QString());

    frmInputDate today;
    today.SetDate(u("昭和50年01月01日"));
    // Today brings back both today's digits and its era.
    today.cmdToday->click();
    EXPECT_EQ(boxes(today), u("080401"));
    EXPECT_EQ(today.lstNengo->currentItem()->text(), u("令和(R)"));
}

TEST_F(InputDateTest, WrappersGiveTheStoredFormOrTheTextAsItWas)
{
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scope(&modals);
    // Each script takes the place of the modal loop for one InputDateText or ShowInputDate call.
    modals.script([](QDialog &d) {
        auto &dialog = static_cast<frmInputDate &>(d);
        EXPECT_EQ(dialog.ShowType(), 0);
        dialog.cmdDown[5]->click();
        dialog.cmdOK->click();
        return d.result();
    });
    // Stepping day 01 down to 00 carries back to 31 March; the answer comes in the stored form.
    EXPECT_EQ(basInputDate::InputDateText(u("H16/4/1"), 0), u("平成16年03月31日"));

    modals.script([](QDialog &d) {
        d.reject();
        return d.result();
    });
    // Even when cancelled, a readable input comes back in the stored form.
    EXPECT_EQ(basInputDate::InputDateText(u("2004/4/1"), 0), u("平成16年04月01日"));
    modals.script([](QDialog &d) {
        d.reject();
        return d.result();
    });
    // Text that is no date comes back unchanged.
    EXPECT_EQ(basInputDate::InputDateText(u("いつか"), 0), u("いつか"));

    QDate date(2020, 2, 29);
    modals.script([](QDialog &d) {
        static_cast<frmInputDate &>(d).cmdOK->click();
        return d.result();
    });
    EXPECT_TRUE(basInputDate::ShowInputDate(date, 0));
    EXPECT_EQ(date, QDate(2020, 2, 29));
    // All four runs went through the scripted runner.
    EXPECT_EQ(modals.shown().size(), 4);
}

TEST_F(InputDateTest, EraYearsPastNinetyNineShowWholeAndComeBackTheSame)
{
    // Width of a year tens box holding one digit, against which widened boxes are compared.
    const int oneDigit = frmInputDate().txtDate[0]->width();

    // A stored 令和100年 date opens as itself, the year tens box widened, and OK keeps it.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scope(&modals);
    modals.script([oneDigit](QDialog &d) {
        auto &dialog = static_cast<frmInputDate &>(d);
        EXPECT_EQ(boxes(dialog), u("1000101"));
        EXPECT_EQ(dialog.lstNengo->currentItem()->text(), u("令和(R)"));
        EXPECT_GT(dialog.txtDate[0]->width(), oneDigit);
        dialog.cmdOK->click();
        EXPECT_EQ(dialog.EditYearJP(), u("100"));
        return d.result();
    });
    EXPECT_EQ(basInputDate::InputDateText(u("令和100年01月01日"), 0), u("令和100年01月01日"));

    // 2118 chosen by carrying the day over 令和99年12月: stored as 令和100年, which reads back.
    modals.script([](QDialog &d) {
        auto &dialog = static_cast<frmInputDate &>(d);
        showActive(dialog);
        dialog.txtDate[5]->setFocus();
        // 令和99年12月31日 with day ones 2 makes day 32, which carries into 1 January 2118.
        typeKeys(dialog.txtDate[5], u("2"));
        dialog.cmdOK->click();
        return d.result();
    });
    const QString carried = basInputDate::InputDateText(u("2117/12/31"), 0);
    EXPECT_EQ(carried, u("令和100年01月01日"));
    EXPECT_EQ(basInputDate::ParseDate(carried), QDate(2118, 1, 1));

    // The year tens box steps on from 10 and narrows again below it.
    frmInputDate dialog;
    dialog.SetDate(QDate(2118, 1, 1));
    // Up from 10 gives 11; two steps down give 9, and the box narrows again.
    dialog.cmdUp[0]->click();
    EXPECT_EQ(boxes(dialog), u("1100101"));
    dialog.cmdDown[0]->click();
    dialog.cmdDown[0]->click();
    EXPECT_EQ(boxes(dialog), u("900101"));
    EXPECT_EQ(dialog.txtDate[0]->width(), oneDigit);

    // The last date there is shows whole; a day past it is no date and OK keeps the dialog open.
    frmInputDate last;
    // 令和 year n is 2018 + n (2026 is 令和8), so 令和7981 is 9999.
    last.SetDate(u("令和7981年12月31日"));
    EXPECT_EQ(boxes(last), u("79811231"));
    last.cmdOK->click();
    EXPECT_EQ(last.GetDate(), QDate(9999, 12, 31));
    frmInputDate beyond;
    beyond.SetDate(QDate(9999, 12, 31));
    beyond.txtDate[5]->setText(u("2"));
    // Day 32 of December 9999 is no date, so OK leaves Edit false and the result 0.
    beyond.cmdOK->click();
    EXPECT_FALSE(beyond.Edit());
    EXPECT_EQ(beyond.result(), 0);

    // With today in 2118, the fixed era and the month-and-day form give 2118 dates too.
    platform::clock::setFixed(QDateTime(QDate(2118, 6, 1), QTime(9, 0)));
    // The clock is moved inside this test; the last line puts the fixture's date back.
    frmInputDate fixed;
    fixed.SetShowType(1);
    EXPECT_EQ(fixed.lblNengo->text(), u("令和"));
    EXPECT_EQ(boxes(fixed), u("1000601"));
    fixed.cmdOK->click();
    EXPECT_EQ(fixed.GetDate(), QDate(2118, 6, 1));
    frmInputDate monthDay;
    monthDay.SetShowType(2);
    monthDay.cmdOK->click();
    EXPECT_EQ(monthDay.GetDate(), QDate(2118, 6, 1));
    platform::clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
}

// Undo in a digit box brings back the digit it held, after a typed digit (which moves on to the next
// box) and after a paste, in the year's tens box too, which widens and narrows with its digits.
TEST_F(InputDateTest, UndoInADigitBoxBringsBackItsDigit)
{
    frmInputDate dialog;
    showActive(dialog);
    // Undo and Paste come from the platform's standard key sequences, so the chords match whatever
    // keys it binds.
    const QKeyCombination undo = QKeySequence(QKeySequence::Undo)[0];
    const QKeyCombination paste = QKeySequence(QKeySequence::Paste)[0];
    auto chord = [](QWidget *to, QKeyCombination c) {
        QKeyEvent press(QEvent::KeyPress, c.key(), c.keyboardModifiers());
        QApplication::sendEvent(to, &press);
    };
    // Box 0 is the year tens box, which changes width; box 3 is the month ones box.
    for (const int box : {0, 3}) {
        SCOPED_TRACE(box);
        QLineEdit *digit = dialog.txtDate[box];
        const QString held = digit->text();
        digit->setFocus();
        // Typing moves the focus on, so the undo below is sent to the box itself.
        typeKeys(digit, u("2"));
        ASSERT_EQ(digit->text(), u("2"));
        chord(digit, undo);
        EXPECT_EQ(digit->text(), held);

        // A paste is one digit, read narrow, or nothing.
        digit->setFocus();
        // Everything is selected, so a paste replaces the digit.
        digit->selectAll();
        QApplication::clipboard()->setText(u("x1y"));
        // x1y is more than one digit and is refused.
        chord(digit, paste);
        EXPECT_EQ(digit->text(), held);
        QApplication::clipboard()->setText(u("１"));
        chord(digit, paste);
        ASSERT_EQ(digit->text(), u("1"));
        chord(digit, undo);
        EXPECT_EQ(digit->text(), held);
    }
}
