#include "entry/company/CompanyDialogFixture.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/mdlMinister.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/frmInputDate.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include <functional>
#include <utility>

using namespace companytest;

namespace {

class KyokaInfoDialogTest : public CompanyDialogTest {
protected:
    void SetUp() override
    {
        CompanyDialogTest::SetUp();
        KihonData &k = gKihonData;
        k.ApfPlace = u("東京都知事");
        k.ApfHead = u("東京花子");
        k.KyokaNo = {u("13"), u("05")};
        k.KyokaKind = {1, 0};
        k.KyokaBango = u("012345");
        k.Other[6] = u("07");
        for (int i = 0; i < 31; ++i) {
            gKyokaGyoshuData.Kind[size_t(i)] = i % 3;
            gKyokaGyoshuData.Date[size_t(i)] = i % 2 ? u("H16/4/1") : u("");
        }
        gKyokaGyoshuData.Kind[27] = 5;
    }
    void TearDown() override
    {
        QFile::remove(mdlMinister::NamesFilePath());
        CompanyDialogTest::TearDown();
    }

    // Writes a text into a cell as a paste does, so the dialog sees it as typed.
    static void type(platform::SpreadGrid *grid, int col, int row, const QString &text)
    {
        grid->setActiveCell(col, row);
        grid->clearSelection();
        QGuiApplication::clipboard()->setText(text);
        grid->paste();
    }
    static void chooseAddressee(frmKihonKyokaInfo &d, const char *title)
    {
        const int index = d.cboApfPlace->findText(u(title));
        ASSERT_GE(index, 0) << title;
        d.cboApfPlace->setCurrentIndex(index);
        emit d.cboApfPlace->activated(index);
    }
};

}  // namespace

TEST_F(KyokaInfoDialogTest, ShowsTheRecordsAndOKStoresThemBack)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    EXPECT_EQ(d.windowTitle(), u("申請先・許可業種"));
    EXPECT_EQ(d.cboApfPlace->count(), 57);
    EXPECT_EQ(d.cboApfPlace->currentText(), u("東京都知事"));
    EXPECT_EQ(d.lblKyoka->text(), u("東京都許可"));
    EXPECT_TRUE(d.chkSin[0]->isChecked());
    EXPECT_FALSE(d.chkSin[1]->isChecked());
    platform::SpreadGrid *left = d.ssGyoshu[0];
    platform::SpreadGrid *right = d.ssGyoshu[1];
    EXPECT_EQ(left->text(0, 0), u("業種"));
    EXPECT_EQ(left->text(0, 14), u("しゅ"));
    EXPECT_EQ(right->text(0, 1), u("板"));
    EXPECT_EQ(left->text(1, 2), u("1 一般"));
    EXPECT_EQ(left->text(2, 2), u("平成16年04月01日"));
    EXPECT_EQ(left->text(1, 3), u("2 特定"));
    EXPECT_EQ(right->text(1, 14), QString());  // a stored 5 shows nothing
    EXPECT_EQ(right->cellFormat(3, 1).buttonText, u("日付..."));

    d.cmdOK->click();
    EXPECT_FALSE(d.Cancel());
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gKyokaGyoshuData.Kind[27], 0);
    EXPECT_EQ(gKyokaGyoshuData.Date[1], u("平成16年04月01日"));
    EXPECT_EQ(gKyokaGyoshuData.Date[28], QString());
    EXPECT_EQ(gKyokaGyoshuData.Date[29], u("H16/4/1"));  // 28-30 are left alone
    EXPECT_EQ(gKyokaGyoshuData.Kind[29], 2);
    EXPECT_EQ(gKihonData.Other[6], u("07"));
}

TEST_F(KyokaInfoDialogTest, CellsTakeKindsAndDatesAsTyped)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    platform::SpreadGrid *left = d.ssGyoshu[0];
    struct Case {
        const char *typed;
        const char *shown;
        int stored;
    } const kinds[] = {{"1", "1 一般", 1}, {"2", "2 特定", 2}, {"0", "", 0}, {"3", "", 0}};
    for (const Case &c : kinds) {
        type(left, 1, 5, u(c.typed));
        EXPECT_EQ(left->text(1, 5), u(c.shown)) << c.typed;
    }
    type(left, 1, 6, u("2"));
    type(left, 2, 6, u("R8.4.1"));
    EXPECT_EQ(left->text(2, 6), u("令和08年04月01日"));
    type(left, 2, 7, u("昔"));
    EXPECT_EQ(left->text(2, 7), QString());

    d.cmdOK->click();
    EXPECT_EQ(gKyokaGyoshuData.Kind[4], 0);
    EXPECT_EQ(gKyokaGyoshuData.Kind[5], 2);
    EXPECT_EQ(gKyokaGyoshuData.Date[5], u("令和08年04月01日"));
}

// An entry a cell refuses leaves the value that was there: typed from the keyboard (the key opens
// the cell's editor, Return ends it) or pasted. 0 is the kind "none" and clears it; an empty cell
// stays empty whatever it refuses.
TEST_F(KyokaInfoDialogTest, ARefusedEntryLeavesTheCellAsItWas)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    platform::SpreadGrid *left = d.ssGyoshu[0];
    ASSERT_EQ(left->text(1, 6), u("2 特定"));
    ASSERT_EQ(left->text(2, 6), u("平成16年04月01日"));
    struct Case {
        int col;
        int row;
        const char *typed;
        bool pasted;
        const char *shown;
    } const cases[] = {
        {1, 6, "4", false, "2 特定"},
        {1, 6, "x", true, "2 特定"},
        {1, 6, "1", false, "1 一般"},
        {2, 6, "abc", false, "平成16年04月01日"},
        {2, 6, "13/45/99", true, "平成16年04月01日"},
        {1, 7, "9", false, ""},
        {1, 2, "0", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " " << c.typed);
        if (c.pasted) {
            type(left, c.col, c.row, u(c.typed));
        } else {
            left->setFocus();
            left->setActiveCell(c.col, c.row);
            for (QChar ch : u(c.typed))
                press(QApplication::focusWidget(), Qt::Key_unknown, QString(ch));
            ASSERT_TRUE(left->editMode());
            press(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(left->editMode());
        }
        EXPECT_EQ(left->text(c.col, c.row), u(c.shown));
    }
    d.cmdOK->click();
    EXPECT_EQ(gKyokaGyoshuData.Kind[5], 1);
    EXPECT_EQ(gKyokaGyoshuData.Date[5], u("平成16年04月01日"));
    EXPECT_EQ(gKyokaGyoshuData.Kind[6], 0);
    EXPECT_EQ(gKyokaGyoshuData.Kind[1], 0);
}

// A kind and a date brought into a cell by a paste at rest (the key or the toolbar) or into its
// editor (a paste or an input method's commit, then Return) are one value each, taken whole or not at
// all: never the first character of a longer text, and full-width digits read as digits.
TEST_F(KyokaInfoDialogTest, APasteOrACommitBringsOneKindOrDateWholeOrNothing)
{
    enum class Way { KeyAtRest, ToolAtRest, EditorPaste, EditorCommit };
    struct Case {
        int col;
        const char *text;
        const char *shown;  // nullptr: as it was
    } const cases[] = {
        {1, "1", "1 一般"},
        {1, "１", "1 一般"},
        {1, " 1 ", "1 一般"},
        {1, "1 一般", "1 一般"},  // what a kind cell shows, copied from another
        {1, "0", ""},
        {1, "12", nullptr},
        {1, "3", nullptr},
        {1, "1a", nullptr},
        {1, "\"1\n2\"", nullptr},
        {2, "R8.4.1", "令和08年04月01日"},
        {2, "R8.4.1 から", nullptr},
        {2, "13/45/99", nullptr},
    };
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    platform::SpreadGrid *left = d.ssGyoshu[0];
    for (const Case &c : cases) {
        for (Way way : {Way::KeyAtRest, Way::ToolAtRest, Way::EditorPaste, Way::EditorCommit}) {
            SCOPED_TRACE(testing::Message() << c.col << " " << c.text << " by way " << int(way));
            left->setText(1, 6, u("2 特定"));
            left->setText(2, 6, u("平成16年04月01日"));
            const QString before = left->text(c.col, 6);
            left->setFocus();
            left->clearSelection();
            left->setActiveCell(c.col, 6);
            QGuiApplication::clipboard()->setText(u(c.text));
            if (way == Way::KeyAtRest) {
                press(left, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            } else if (way == Way::ToolAtRest) {
                d.tlbEdit_ButtonClick(u("paste"));
            } else {
                press(left, Qt::Key_F2);
                ASSERT_TRUE(left->editMode());
                QWidget *editor = QApplication::focusWidget();
                if (auto *combo = qobject_cast<QComboBox *>(editor))
                    editor = combo->lineEdit();
                auto *line = qobject_cast<QLineEdit *>(editor);
                ASSERT_TRUE(line);
                line->selectAll();
                if (way == Way::EditorPaste) {
                    press(line, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
                } else {
                    QInputMethodEvent commit;
                    commit.setCommitString(u(c.text));
                    QApplication::sendEvent(line, &commit);
                }
                press(line, Qt::Key_Return);
            }
            EXPECT_FALSE(left->editMode());
            EXPECT_EQ(left->text(c.col, 6), c.shown ? u(c.shown) : before);
        }
    }
    d.cmdOK->click();
    EXPECT_EQ(gKyokaGyoshuData.Kind[5], 2);
    EXPECT_EQ(gKyokaGyoshuData.Date[5], u("平成16年04月01日"));
}

TEST_F(KyokaInfoDialogTest, PermitInputsAndCancel)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *shown;
    } const cases[] = {
        {d.txtKihon23, "7", "07"},        {d.txtKihon24, "12a", "012345"},  // refused: the number stays
        {d.txtKihon24, "123", "000123"}, {d.txtKihon22, "52", "52"},
    };
    for (const Case &c : cases) {
        typeOver(c.box, u(c.typed));
        leave(c.box);
        EXPECT_EQ(c.box->text(), u(c.shown)) << c.typed;
    }
    EXPECT_EQ(d.lblKyoka->text(), u("北海道許可"));
    // A code that is no number is refused: the code and its label stay as they were.
    typeOver(d.txtKihon22, u("ab"));
    leave(d.txtKihon22);
    EXPECT_EQ(d.txtKihon22->text(), u("52"));
    EXPECT_EQ(d.lblKyoka->text(), u("北海道許可"));
    typeOver(d.txtKihon23, u("x"));
    leave(d.txtKihon23);
    EXPECT_EQ(d.txtKihon23->text(), u("07"));
    typeOver(d.txtKihon22, QString());
    leave(d.txtKihon22);
    EXPECT_EQ(d.lblKyoka->text(), u("許可"));
    d.txtKihon24->setText(u("12\t34\r\n"));
    EXPECT_EQ(d.txtKihon24->text(), u("1234"));

    d.cmdCancel->click();
    EXPECT_TRUE(d.Cancel());
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gKihonData.KyokaBango, u("012345"));
}

// A permit number copied over cells or lines is one number: its tabs and line breaks go, whether it
// is pasted or committed by the input method; a number of more than six digits is none.
TEST_F(KyokaInfoDialogTest, APermitNumberBroughtOverCellsOrLinesIsOneNumber)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    struct Case {
        const char *brought;
        const char *kept;
    } const cases[] = {
        {"12345\t6", "123456"},
        {"123\r\n456\r\n", "123456"},
        // Eight digits are no number of six, nor is a number with letters or a comma in it: the box
        // keeps its own.
        {"12\t34\t5678", "012345"},
        {"12ab56", "012345"},
        {"1,234", "012345"},
        {"１２３４５６", "123456"},
        {"\t", "012345"},
    };
    const std::pair<const char *, std::function<void(const QString &)>> ways[] = {
        {"Ctrl+V",
         [&d](const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             press(d.txtKihon24, Qt::Key_V, QString(), Qt::ControlModifier);
         }},
        {"a commit",
         [&d](const QString &text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QApplication::sendEvent(d.txtKihon24, &commit);
         }},
    };
    for (const auto &[way, bring] : ways) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.brought) + " by " + way);
            d.txtKihon24->setText(u("012345"));
            d.txtKihon24->setFocus();
            d.txtKihon24->selectAll();
            bring(u(c.brought));
            EXPECT_EQ(d.txtKihon24->text(), u(c.kept));
        }
    }
}

// An input method that converts again the digits before the caret replaces them, also when the box
// takes the tabs out of what it commits.
TEST_F(KyokaInfoDialogTest, APermitNumberConvertedAgainReplacesItsRange)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    const struct {
        const char *commit;
        int start, length;
        const char *kept;
    } cases[] = {{"９９", -2, 2, "012399"}, {"9\t8", -2, 2, "012398"}, {"999", -2, 2, "012345"}, {"7", -6, 1, "712345"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commit);
        d.txtKihon24->setText(u("012345"));
        d.txtKihon24->setFocus();
        d.txtKihon24->deselect();
        d.txtKihon24->setCursorPosition(6);
        QInputMethodEvent commit;
        commit.setCommitString(u(c.commit), c.start, c.length);
        QApplication::sendEvent(d.txtKihon24, &commit);
        EXPECT_EQ(d.txtKihon24->text(), u(c.kept));
    }
}

TEST_F(KyokaInfoDialogTest, ChoosingAnAddressee)
{
    {
        QFile file(mdlMinister::NamesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("23|東京花子\n");
    }
    frmKihonKyokaInfo d;
    d.ShowData();
    d.txtKihon7->clear();
    d.txtKihon22->clear();
    chooseAddressee(d, "東京都知事");
    EXPECT_EQ(d.txtKihon7->text(), u("東京花子"));
    EXPECT_EQ(d.txtKihon22->text(), u("13"));
    EXPECT_EQ(d.lblKyoka->text(), u("東京都許可"));
    EXPECT_TRUE(prompts.shown().isEmpty());

    // Another addressee over filled inputs asks; Cancel keeps both, the label follows the choice.
    prompts.answer(platform::vbCancel);
    chooseAddressee(d, "関東地方整備局長");
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("局長、知事名、大臣・知事コードを上書きしてもよろしいですか?"));
    EXPECT_EQ(prompts.shown()[0].buttons(), platform::vbOKCancel);
    EXPECT_EQ(d.txtKihon7->text(), u("東京花子"));
    EXPECT_EQ(d.txtKihon22->text(), u("13"));
    EXPECT_EQ(d.lblKyoka->text(), u("国土交通大臣許可"));

    // OK writes the code; the table has no name for the bureau, so the typed name stays.
    prompts.answer(platform::vbOK);
    chooseAddressee(d, "関東地方整備局長");
    EXPECT_EQ(d.txtKihon22->text(), u("00"));
    EXPECT_EQ(d.txtKihon7->text(), u("東京花子"));
}

TEST_F(KyokaInfoDialogTest, DateButtonsAndDoubleClicksOpenTheDateDialogOnTheirRow)
{
    gKyokaGyoshuData.Date[15] = u("平成16年4月1日");
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    platform::SpreadGrid *left = d.ssGyoshu[0];
    platform::SpreadGrid *right = d.ssGyoshu[1];
    auto mouse = [](platform::SpreadGrid *grid, int col, int row, bool twice) {
        const QPointF at = grid->cellRect(col, row).center();
        const QPointF global = grid->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(grid->viewport(), &press);
        QApplication::sendEvent(grid->viewport(), &release);
        if (twice)
            QApplication::sendEvent(grid->viewport(), &dbl);
    };
    // The dialog starts on the row's date and its choice lands in column 2 of that row only.
    QString started;
    modals.script([&](QDialog &dialog) {
        auto &date = static_cast<frmInputDate &>(dialog);
        started = date.date().toString(Qt::ISODate);
        date.SetDate(QDate(2019, 5, 1));
        date.OK();
        return int(QDialog::Accepted);
    });
    mouse(right, 3, 2, false);  // "日付..." of ガ (work type 15)
    EXPECT_EQ(started, u("2004-04-01"));
    EXPECT_EQ(right->text(2, 2), u("令和01年05月01日"));
    EXPECT_EQ(right->text(2, 1), QString());

    // A double click on a date cell opens it too; キャンセル leaves the cell as it was.
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    mouse(right, 2, 2, true);
    EXPECT_EQ(right->text(2, 2), u("令和01年05月01日"));
    EXPECT_EQ(modals.shown().size(), 2);
    // Neither the heading row nor the kind column opens it (an unscripted dialog fails the test).
    mouse(left, 2, 0, true);
    mouse(left, 1, 3, true);
    EXPECT_EQ(modals.shown().size(), 2);

    d.cmdOK->click();
    EXPECT_EQ(gKyokaGyoshuData.Date[15], u("令和01年05月01日"));
}

TEST_F(KyokaInfoDialogTest, KeysWrapBetweenTheGridsAndDeleteClearsABlock)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    platform::SpreadGrid *left = d.ssGyoshu[0];
    platform::SpreadGrid *right = d.ssGyoshu[1];
    left->setFocus();
    left->setActiveCell(3, 14);
    press(left, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), right);
    EXPECT_EQ(right->activeCol(), 1);
    EXPECT_EQ(right->activeRow(), 1);
    press(right, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), left);
    EXPECT_EQ(left->activeCol(), 3);
    EXPECT_EQ(left->activeRow(), 14);
    right->setFocus();
    right->setActiveCell(3, 14);
    press(right, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.cmdOK);
    left->setFocus();
    left->setActiveCell(1, 1);
    press(left, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), d.txtKihon24);

    left->setFocus();
    left->setSelection({1, 2, 2, 3});
    press(left, Qt::Key_Delete);
    EXPECT_EQ(left->text(1, 2), QString());
    EXPECT_EQ(left->text(2, 3), QString());
    EXPECT_EQ(left->text(0, 2), u("建"));

    // The toolbar works on the grid that has the focus.
    left->setSelection({1, 3, 1, 3});
    type(left, 1, 3, u("2"));
    left->setActiveCell(1, 3);
    left->clearSelection();
    d.tlbEdit_ButtonClick(u("copy"));
    right->setFocus();
    right->setActiveCell(1, 4);
    d.tlbEdit_ButtonClick(u("paste"));
    EXPECT_EQ(right->text(1, 4), u("2 特定"));
}

TEST_F(KyokaInfoDialogTest, LockedDialog)
{
    frmKihonKyokaInfo d;
    d.setEditAccess(false);
    d.ShowData();
    EXPECT_EQ(d.windowTitle(), u("(編集不可)申請先・許可業種"));
    EXPECT_FALSE(d.cboApfPlace->isEnabled());
    EXPECT_TRUE(d.txtKihon7->isReadOnly());
    EXPECT_FALSE(d.chkSin[0]->isEnabled());
    type(d.ssGyoshu[0], 1, 1, u("2"));
    EXPECT_EQ(d.ssGyoshu[0]->text(1, 1), QString());
    d.cmdOK->click();
    EXPECT_TRUE(d.Cancel());
    EXPECT_FALSE(gDataChanged);
}

// The permit number has one form, six digits: the one a typed number is stored in by OK even when
// the box still has the keyboard (OK pressed without the box being left first), and so the one the
// dialog shows when it opens again. A number not typed into is stored as it was.
TEST_F(KyokaInfoDialogTest, ThePermitNumberKeepsOneForm)
{
    const struct {
        const char *typed;
        const char *kept;
        const char *shown = nullptr;  // what the box shows typed, when it is not the typed text
    } cases[] = {{"12345", "012345"}, {"7", "000007"}, {"１２３", "000123", "123"}, {"123456", "123456"},
                 {"12a", "123456"} /* refused: the number stays as it was */};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        {
            frmKihonKyokaInfo d;
            d.ShowData();
            d.txtKihon24->selectAll();
            for (QChar ch : u(c.typed)) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(d.txtKihon24, &key);
            }
            // Wide digits are typed as the narrow ones.
            ASSERT_EQ(d.txtKihon24->text(), u(c.shown ? c.shown : c.typed));
            d.cmdOK->click();
            EXPECT_EQ(gKihonData.KyokaBango, u(c.kept));
        }
        frmKihonKyokaInfo again;
        again.ShowData();
        EXPECT_EQ(again.txtKihon24->text(), u(c.kept));
    }
    // Kept without its leading zeros by an older file, and not typed into: stored as it was.
    gKihonData.KyokaBango = u("12345");
    gDataChanged = false;
    frmKihonKyokaInfo d;
    d.ShowData();
    d.cmdOK->click();
    EXPECT_EQ(gKihonData.KyokaBango, u("12345"));
}

// A paste the box cleans as it arrives (a tab dropped from it) is still typed: leaving the box with
// it refuses it as any typed number that is not one, and the number shown before stays.
TEST_F(KyokaInfoDialogTest, APastedNumberIsCheckedWhenTheBoxIsLeft)
{
    frmKihonKyokaInfo d;
    d.ShowData();
    showActive(d);
    const struct {
        const char *pasted;
        const char *shown;
    } cases[] = {{"abc\t", "012345"}, {"12\t", "000012"}, {"x\ty", "000012"}, {"ab", "000012"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        d.txtKihon24->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), d.txtKihon24);
        QGuiApplication::clipboard()->setText(u(c.pasted));
        press(d.txtKihon24, Qt::Key_V, QString(), Qt::ControlModifier);
        press(d.txtKihon24, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), d.txtKihon24);
        EXPECT_EQ(d.txtKihon24->text(), u(c.shown));
    }
    d.cmdOK->click();
    EXPECT_EQ(gKihonData.KyokaBango, u("000012"));
}

// While a cell is being edited the toolbar's buttons act on its editor, as the keys do: a paste goes
// into the editor, where Escape takes it back and Return stores it, never into the cell behind it.
TEST_F(KyokaInfoDialogTest, TheToolbarActsOnTheCellBeingEdited)
{
    for (const int leave : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        SCOPED_TRACE(leave == Qt::Key_Escape ? "Escape" : "Return");
        frmKihonKyokaInfo d;
        d.ShowData();
        showActive(d);
        platform::SpreadGrid *left = d.ssGyoshu[0];
        left->setFocus();
        left->setActiveCell(2, 6);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(left, &f2);
        auto *line = qobject_cast<QLineEdit *>(left->editor());
        ASSERT_TRUE(line);
        line->setSelection(0, 2);
        d.tlbEdit_ButtonClick(u("copy"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u("平成"));
        line->selectAll();
        QGuiApplication::clipboard()->setText(u("R8.4.1"));
        d.tlbEdit_ButtonClick(u("paste"));
        EXPECT_EQ(line->text(), u("R8.4.1"));
        EXPECT_EQ(left->text(2, 6), u("平成16年04月01日"));
        QKeyEvent end(QEvent::KeyPress, leave, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &end);
        EXPECT_FALSE(left->editMode());
        EXPECT_EQ(left->text(2, 6), leave == Qt::Key_Escape ? u("平成16年04月01日") : u("令和08年04月01日"));
    }
}
