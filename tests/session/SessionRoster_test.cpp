// The staff roster as the user meets it: the single-person editor's code grids typed into from the
// keyboard, the category filter before the editor, the pickers and editors opened from the roster's
// cells by key, and codes the qualification picker does not list.
#include "SessionFixture.h"

#include "entry/roster/CodeCheckList.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmSikakuSel.h"
#include "entry/roster/mdlMeiboRows.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "shell/frmInputDate.h"

#include <QClipboard>
#include <QMenu>
#include <QWindow>

// Qt's entry for keys from the window system (what its own test library types through): the key
// goes through the program's shortcuts first, then to the focus widget.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString &text = QString(), bool autorep = false, ushort count = 1);
QT_END_NAMESPACE

namespace sessionTest {
namespace {

using platform::FlexGrid;

// The widget the keys of a window go to: the focus widget while it is the active window, else the
// one it keeps for when it is active again.
QWidget *keyboardOf(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window->focusWidget();
}

// Text typed one character at a time into whatever has the window's keyboard at that moment.
void typeInto(QWidget *window, const QString &text)
{
    for (QChar c : text) {
        const int k = c.isDigit() ? Qt::Key_0 + c.digitValue()
                                  : (c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : Qt::Key_unknown);
        key(keyboardOf(window), k, QString(c));
    }
}

// A key through the window system: the active window's shortcuts see it before any widget.
void systemKey(int k, Qt::KeyboardModifiers mods)
{
    QWindow *window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    qt_handleKeyEvent(window, QEvent::KeyPress, k, mods);
    qt_handleKeyEvent(window, QEvent::KeyRelease, k, mods);
}

// A click on a cell of a flexible grid, as the window system delivers it.
void clickCell(FlexGrid *grid, int row, int col)
{
    windowinput::systemClick(grid->viewport(), grid->cellRect(row, col).center());
}

// A dialog the script got, shown as the window system shows it: a window manager makes it the active
// window; without one it has only what the program itself does.
void showDialog(QDialog &d, bool windowManager)
{
    d.show();
    if (windowManager) {
        activate(&d);
        pump();
    } else {
        settle();
    }
}

// Staff set up as a file would bring them: numbers 1001, 1002 …, family names 氏1 …
void staff(int n)
{
    mdlMeiboRows::AppendRecords(gRecordSet, n - gMeiboCount);
    for (int i = 0; i < n; ++i) {
        gMeiboList[i].SyokuinNo = QString::number(1001 + i);
        gMeiboList[i].Name[0] = QStringLiteral("氏%1").arg(i + 1);
    }
}

}  // namespace

// 職員名簿(単票入力): a code typed into a row of a code grid and ended with Return, Tab or Escape, then
// the next code typed. The keyboard stays in the grid and goes on as the grid's keys say, so the
// second code goes into the grid and the staff number is never touched; with and without a window
// manager (after each step the window system either helps or not).
TEST_F(Session, TheRosterEditorsCodeGridsKeepTheStaffNumber)
{
    firstStartOnANewFile();
    struct Case {
        const char *what;
        const char *grid;
        int row, col;          // the cell clicked
        const char *first;     // typed, then the key
        int endKey;
        const char *second;    // typed, then Return
        int row2, col2;        // where the second text goes
        const char *cell1;     // what the first cell holds afterwards
        const char *cell2;     // and the second
        const char *last;      // where the last Return leaves the keyboard
    } cases[] = {
        {"qualifications, Return", "vfaShikakuCode", 0, 1, "113", Qt::Key_Return, "120", 1, 1, "113", "120",
         "vfaShikakuCode"},
        {"qualifications, Tab", "vfaShikakuCode", 0, 1, "113", Qt::Key_Tab, "120", 1, 1, "113", "120",
         "vfaShikakuCode"},
        {"qualifications, Escape", "vfaShikakuCode", 0, 1, "113", Qt::Key_Escape, "120", 0, 1, "120", "120",
         "vfaShikakuCode"},
        // Return on the last of the two rows goes on to 資格者証交付番号.
        {"work types, Return", "vfaGyosyuCode", 0, 1, "3", Qt::Key_Return, "5", 1, 1, "03", "05", "txtMeibo17"},
        {"work types, Tab", "vfaGyosyuCode", 0, 1, "3", Qt::Key_Tab, "5", 1, 1, "03", "05", "txtMeibo17"},
        {"work types, Escape", "vfaGyosyuCode", 0, 1, "3", Qt::Key_Escape, "5", 0, 1, "05", "05", "vfaGyosyuCode"},
        {"licences, Return", "vfaLicence", 1, 1, "sokuryo", Qt::Key_Return, "170101", 1, 2, "sokuryo", "H17/01/01",
         "vfaLicence"},
        {"licences, Tab", "vfaLicence", 1, 1, "sokuryo", Qt::Key_Tab, "170101", 1, 2, "sokuryo", "H17/01/01",
         "vfaLicence"},
        {"licences, Escape", "vfaLicence", 1, 1, "sokuryo", Qt::Key_Escape, "kenchiku", 1, 1, "kenchiku", "kenchiku",
         "vfaLicence"},
    };
    for (bool windowManager : {true, false}) {
        for (const Case &c : cases) {
            const std::string what = std::string(c.what) + (windowManager ? "" : ", no window manager");
            SCOPED_TRACE(what);
            step(what.c_str());
            staff(2);
            gMeiboList[0] = MeiboRecord();
            gMeiboList[0].SyokuinNo = QStringLiteral("1001");
            const auto wait = [windowManager] { windowManager ? pump() : settle(); };
            modals.on("frmMeiboMasterSingle", [&](QDialog &d) {
                auto &e = static_cast<frmMeiboMasterSingle &>(d);
                showDialog(d, windowManager);
                auto *grid = d.findChild<FlexGrid *>(QString::fromLatin1(c.grid));
                EXPECT_NE(grid, nullptr);
                if (!grid)
                    return int(QDialog::Rejected);
                clickCell(grid, c.row, c.col);
                typeInto(&d, QString::fromLatin1(c.first));
                key(keyboardOf(&d), c.endKey);
                wait();
                EXPECT_EQ(keyboardOf(&d), grid) << "the keyboard left the grid";
                typeInto(&d, QString::fromLatin1(c.second));
                key(keyboardOf(&d), Qt::Key_Return);
                wait();
                EXPECT_EQ(e.txtMeibo[0]->text(), u("1001")) << "the staff number was typed over";
                EXPECT_EQ(grid->textMatrix(c.row, c.col), u(c.cell1));
                EXPECT_EQ(grid->textMatrix(c.row2, c.col2), u(c.cell2));
                QWidget *last = keyboardOf(&d);
                EXPECT_EQ(last ? last->objectName() : QString(), QString::fromLatin1(c.last));
                e.cmdOK_Click();
                return int(QDialog::Accepted);
            });
            openDocument(10);
            wait();
            auto *roster = static_cast<frmMeibomaster *>(document(10));
            ASSERT_NE(roster, nullptr);
            EXPECT_EQ(gMeiboList[0].SyokuinNo, u("1001"));
            if (std::string(c.grid) == "vfaShikakuCode")
                EXPECT_EQ(gMeiboList[0].SikakuCode[1], c.endKey == Qt::Key_Escape ? 0 : 120);
            else if (std::string(c.grid) == "vfaGyosyuCode")
                EXPECT_EQ(gMeiboList[0].GyosyuCode[1], c.endKey == Qt::Key_Escape ? 0 : 5);
            else
                EXPECT_EQ(gMeiboList[0].MenkyoName[0], u(c.cell1));
            // Back in the roster, its grid has the keyboard again.
            expectKeyboardIn(roster->ssMeibo, "the editor closed");
            roster->parentWidget()->close();
            pump();
        }
    }
    gDataChanged = false;
}

// 職員名簿(単票入力): a licence name copied from elsewhere and pasted with Ctrl+V into a cell that was
// only clicked, then Return: the cell holds the name, and OK stores it; with and without a window
// manager.
TEST_F(Session, APasteIntoAClickedLicenceCellGoesIn)
{
    firstStartOnANewFile();
    for (bool windowManager : {true, false}) {
        const std::string what = windowManager ? "with a window manager" : "no window manager";
        SCOPED_TRACE(what);
        step(what.c_str());
        staff(1);
        gMeiboList[0].MenkyoName[1].clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("一級土木施工管理技士"));
        const auto wait = [windowManager] { windowManager ? pump() : settle(); };
        modals.on("frmMeiboMasterSingle", [&](QDialog &d) {
            auto &e = static_cast<frmMeiboMasterSingle &>(d);
            showDialog(d, windowManager);
            clickCell(e.vfaLicence, 2, 1);
            wait();
            systemKey(Qt::Key_V, Qt::ControlModifier);
            key(keyboardOf(&d), Qt::Key_Return);
            wait();
            EXPECT_EQ(e.vfaLicence->textMatrix(2, 1), u("一級土木施工管理技士"));
            EXPECT_EQ(keyboardOf(&d), e.vfaLicence);
            e.cmdOK_Click();
            return int(QDialog::Accepted);
        });
        openDocument(10);
        wait();
        EXPECT_EQ(gMeiboList[0].MenkyoName[1], u("一級土木施工管理技士"));
        if (QWidget *roster = document(10))
            roster->parentWidget()->close();
        pump();
    }
    gDataChanged = false;
}

// The other roster faults a user met from the keyboard: the editor opened from a filtered view
// showed person 1, codes the qualification picker does not list were dropped by its OK, the cells'
// pickers had no key, the dedicated-engineer editor's list took no key, and Ctrl+F4 opened a cell
// instead of closing the roster.
TEST_F(Session, TheRosterFromTheKeyboard)
{
    firstStartOnANewFile();
    staff(4);
    // 1003 and 1004 are engineers; 1003 holds two codes that are in no table of ours.
    for (int i : {2, 3})
        gMeiboList[i].Bunrui[0] = u("○");
    gMeiboList[2].SikakuCode = {113, 397, 228, 382};

    step("roster opened");
    modals.on("frmMeiboMasterSingle", [](QDialog &d) {
        static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    openDocument(10);
    auto *roster = static_cast<frmMeibomaster *>(document(10));
    ASSERT_NE(roster, nullptr);
    platform::SpreadGrid *g = roster->ssMeibo;
    expectKeyboardIn(g, "roster opened");

    // The filter 技術者 shows 1003 and 1004; Down to 1004, then 単票入力: the editor is on 1004.
    step("editor from a filtered view");
    roster->cboBunrui->setCurrentIndex(1);
    pump();
    key(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(roster->RecordOfRow(g->activeRow()), 3);
    modals.on("frmMeiboMasterSingle", [](QDialog &d) {
        auto &e = static_cast<frmMeiboMasterSingle &>(d);
        EXPECT_EQ(e.RecordIndex(), 3);
        EXPECT_EQ(e.txtMeibo[0]->text(), u("1004"));
        e.cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    clickTool(roster->tlb, roster->tlbSingle);
    pump();
    EXPECT_EQ(roster->FilterMark(), -1);
    EXPECT_EQ(roster->RecordOfRow(g->activeRow()), 3) << "the person's row stays the active one";

    // The editor's picker: 228 unticked and 120 ticked; 397 and 382 keep their rows.
    step("qualification picker in the editor");
    g->setActiveCell(1, 4);  // 1003
    modals.on("frmMeiboMasterSingle", [this](QDialog &d) {
        auto &e = static_cast<frmMeiboMasterSingle &>(d);
        d.show();
        activate(&d);
        EXPECT_EQ(e.vfaShikakuCode->textMatrix(1, 1), u("397"));
        modals.on("frmSikakuSel", [](QDialog &p) {
            auto &picker = static_cast<frmSikakuSel &>(p);
            EXPECT_TRUE(picker.SikakuCode(SikakuCodeTable::IndexOfCode(228)));
            picker.lstSikaku[0]->setTicked(SikakuCodeTable::TabEntries(0).indexOf(SikakuCodeTable::IndexOfCode(228)), false);
            picker.SikakuCodeChk(SikakuCodeTable::IndexOfCode(120));
            picker.cmdOK_Click();
            return int(QDialog::Accepted);
        });
        e.cmdSelShikaku->setFocus();
        key(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
        settle();
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(e.vfaShikakuCode->textMatrix(r, 1), (QStringList{u("113"), u("397"), u("120"), u("382")})[r]) << r;
        EXPECT_EQ(e.vfaShikakuCode->textMatrix(1, 2), QString());  // no name for it
        e.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    clickTool(roster->tlb, roster->tlbSingle);
    pump();
    EXPECT_EQ(gMeiboList[2].SikakuCode, (std::array<qint32, 10>{113, 397, 120, 382}));

    // The roster's picker on a code cell, opened by Alt+Down: 113 unticked, and again the unknown
    // codes stay where they are.
    step("qualification picker from the roster");
    g->setFocus();
    g->setActiveCell(mdlMeiboGrid::ColSikakuFirst, 4);
    modals.on("frmSikakuSel", [](QDialog &p) {
        auto &picker = static_cast<frmSikakuSel &>(p);
        picker.lstSikaku[0]->setTicked(SikakuCodeTable::TabEntries(0).indexOf(SikakuCodeTable::IndexOfCode(113)), false);
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    key(QApplication::focusWidget(), Qt::Key_Down, QString(), Qt::AltModifier);
    pump();
    EXPECT_EQ(gMeiboList[2].SikakuCode, (std::array<qint32, 10>{120, 397, 0, 382}));
    expectKeyboardIn(g, "the picker closed");

    // A date cell's dialog by Alt+Down, after a date typed into the cell.
    step("date dialog by key");
    g->setActiveCell(mdlMeiboGrid::ColSaiyoDate, 4);
    typeText(g, QStringLiteral("080401"));
    modals.on("frmInputDate", [](QDialog &d) {
        auto &date = static_cast<frmInputDate &>(d);
        EXPECT_EQ(date.date(), QDate(1996, 4, 1)) << "the typed date is the dialog's start";
        date.SetDate(QDate(1997, 4, 1));
        date.cmdOK->click();
        return d.result();
    });
    key(QApplication::focusWidget(), Qt::Key_Down, QString(), Qt::AltModifier);
    pump();
    EXPECT_EQ(gMeiboList[2].SaiyoDate, u("H09/04/01"));
    expectKeyboardIn(g, "the date dialog closed");

    // The dedicated-engineer editor by F4 on its cell; its list of the person's qualifications has a
    // current row, and Return or Space on a row adds the row's code.
    step("dedicated engineer by key");
    g->setActiveCell(mdlMeiboGrid::ColSennin, 4);
    modals.on("frmMeiboSennin", [](QDialog &d) {
        auto &s = static_cast<frmMeiboSennin &>(d);
        d.show();
        activate(&d);
        s.vfaShikakuCode->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(s.vfaShikakuCode->row(), 0);
        EXPECT_EQ(s.vfaShikakuCode->textMatrix(0, 1), u("120"));
        key(QApplication::focusWidget(), Qt::Key_Return);
        key(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(s.cboShikaku[0]->currentText(), u("20"));
        EXPECT_EQ(s.cboShikaku[1]->currentText(), QString()) << "a code is added once";
        key(QApplication::focusWidget(), Qt::Key_Down);
        key(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(s.cboShikaku[1]->currentText(), u("97"));
        s.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    key(QApplication::focusWidget(), Qt::Key_F4);
    pump();
    EXPECT_EQ(gMeiboList[2].SenninCode[0], 20);
    EXPECT_EQ(gMeiboList[2].SenninCode[1], 97);
    EXPECT_EQ(g->text(mdlMeiboGrid::ColSennin, 4), u("入力あり"));
    expectKeyboardIn(g, "the dedicated-engineer editor closed");

    // 性別 shows 男 whole in its drop-down.
    step("性別");
    g->setActiveCell(mdlMeiboGrid::ColSex, 4);
    key(QApplication::focusWidget(), Qt::Key_F2);
    {
        auto *combo = qobject_cast<QComboBox *>(g->editor());
        ASSERT_NE(combo, nullptr);
        combo->setEditText(u("男"));
        QLineEdit *line = combo->lineEdit();
        EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(u("男")) + 4)
            << "the box is " << line->width() << " pixels wide";
        key(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(gMeiboList[2].Sex, u("男"));

    // Ctrl+F4 closes the roster and opens no cell: through the window system's shortcuts, and as the
    // key comes to the grid where the platform's own key for closing a window is another (Ctrl+W on
    // X11).
    for (bool shortcuts : {true, false}) {
        step(shortcuts ? "Ctrl+F4" : "Ctrl+F4 with no shortcut of the platform");
        if (!document(10)) {
            modals.on("frmMeiboMasterSingle", [](QDialog &d) {
                static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
                return int(QDialog::Rejected);
            });
            openDocument(10);
        }
        roster = static_cast<frmMeibomaster *>(document(10));
        ASSERT_NE(roster, nullptr);
        g = roster->ssMeibo;
        g->setFocus();
        g->setActiveCell(mdlMeiboGrid::ColSei, 4);
        if (shortcuts) {
            systemKey(Qt::Key_F4, Qt::ControlModifier);
        } else {
            // The window's own close key as X11 has it.
            auto *sub = qobject_cast<QMdiSubWindow *>(roster->parentWidget());
            ASSERT_NE(sub, nullptr);
            ASSERT_NE(sub->systemMenu(), nullptr);
            for (QAction *action : sub->systemMenu()->actions())
                if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                    action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W)});
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
            QApplication::sendEvent(g, &press);
            EXPECT_FALSE(g->editMode()) << "a cell was opened";
        }
        pump();
        EXPECT_EQ(document(10), nullptr) << "the roster is still open";
        EXPECT_EQ(gMeiboList[2].Name[0], u("氏3"));
    }
    gDataChanged = false;
}

}  // namespace sessionTest

namespace sessionTest {

// Every grid of the entry windows that edits in place, as in the roster editor: a cell edited from
// the keyboard and ended with Escape or with Return leaves the keyboard in the grid (Return goes on to
// the next cell), never on the window's first field; with and without a window manager.
TEST_F(Session, EveryEntryGridKeepsTheKeyboardAfterAnEdit)
{
    firstStartOnANewFile();
    int grids = 0;
    for (bool windowManager : {true, false}) {
        const auto wait = [windowManager] { windowManager ? pump() : settle(); };
        for (int index = 0; index <= 10; ++index) {
            const std::string what = "document " + std::to_string(index) + (windowManager ? "" : ", no window manager");
            SCOPED_TRACE(what);
            step(what.c_str());
            if (index == 10)
                modals.on("frmMeiboMasterSingle", [](QDialog &d) {
                    static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
                    return int(QDialog::Rejected);
                });
            openDocument(index);
            wait();
            QWidget *form = document(index);
            if (!form)
                continue;
            for (platform::SpreadGrid *grid : form->findChildren<platform::SpreadGrid *>()) {
                if (!grid->isVisible() || !grid->isEnabled())
                    continue;
                // The first cell that takes typing, away from the grid's last row and column.
                int col = 0, row = 0;
                for (int r = 1; r < grid->maxRows() && !row; ++r)
                    for (int c = 1; c < grid->maxCols() && !row; ++c) {
                        const platform::grid::CellFormat &f = grid->cellFormat(c, r);
                        const bool typed = f.kind == platform::grid::CellKind::Text ||
                                           f.kind == platform::grid::CellKind::Integer;
                        if (typed && !grid->cellLocked(c, r) && !grid->rowHidden(r) && grid->colWidth(c) > 0)
                            col = c, row = r;
                    }
                if (!row)
                    continue;
                SCOPED_TRACE(grid->objectName().toStdString());
                for (int endKey : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
                    grid->setFocus();
                    grid->setActiveCell(col, row);
                    wait();
                    key(QApplication::focusWidget(), Qt::Key_F2);
                    if (!grid->editMode())
                        break;
                    key(QApplication::focusWidget(), endKey);
                    wait();
                    EXPECT_FALSE(grid->editMode());
                    expectKeyboardIn(grid, endKey == Qt::Key_Escape ? "Escape" : "Return");
                    ++grids;
                }
            }
            form->parentWidget()->close();
            wait();
        }
    }
    // 様式２ to ５, the change notice and its table, and the roster: nine windows, ten grids.
    EXPECT_GE(grids, 2 * 2 * 10);
    gDataChanged = false;
}

}  // namespace sessionTest
