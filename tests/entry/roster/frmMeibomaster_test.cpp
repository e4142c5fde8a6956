#include "entry/roster/frmMeibomaster.h"
#include "entry/application/WindowInput.h"

#include "data/frmSort.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "data/SavedRecords.h"
#include "RosterStaff.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/RosterWindows.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/FrameFixture.h"
#include "shell/basMenuStatus.h"
#include "shell/frmInputDate.h"
#include "shell/MDIMain.h"
#include "shell/ssActTlb.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using platform::grid::Block;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Records what the roster asks of the editors and pickers.
struct FakeEditors : RosterEditors {
    void ShowSingleMeibo(frmMeibomaster &, int maxSyokus, int selectSyoku) override
    {
        singles.append({maxSyokus, selectSyoku});
    }
    bool ShowMeiboSennin(frmMeibomaster &, const SenninTarget &target) override
    {
        sennin.append(target.SelectSyoku);
        if (storeSennin)
            gMeiboList[target.SelectSyoku].SenninCode[0] = 11;
        return storeSennin;
    }
    void ShowSikakuSel(frmMeibomaster &owner, const QList<int> &ticked) override
    {
        sikakuTicks.append(ticked);
        if (pick)
            pick(owner);
    }
    void ShowSelCode(frmMeibomaster &, const QList<int> &ticked) override { gyosyuTicks.append(ticked); }

    QList<QPair<int, int>> singles;
    QList<int> sennin;
    QList<QList<int>> sikakuTicks, gyosyuTicks;
    bool storeSennin = false;
    std::function<void(frmMeibomaster &)> pick;
};

class RosterWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlInitialize::InitAllData();
        gDataChanged = false;
        setRosterEditors(&editors);
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        w.reset();
        setRosterEditors(nullptr);
        gDataChanged = false;
        mdlInitialize::InitAllData();
    }

    static void staff(int n) { rostertest::FillStaff(n); }

    frmMeibomaster &open()
    {
        w = std::make_unique<frmMeibomaster>();
        w->resize(1200, 700);
        w->show();
        w->activateWindow();
        w->ssMeibo->setFocus();
        QApplication::processEvents();
        return *w;
    }

    platform::SpreadGrid &grid() { return *w->ssMeibo; }

    QWidget *keyTarget()
    {
        QWidget *editor = grid().editor();
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            return combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
        return editor ? editor : &grid();
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(keyTarget(), &press);
    }

    void type(const QString &text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, Qt::NoModifier, QString(c));
    }

    // Types into a cell and leaves it with Enter.
    void enter(int col, int row, const QString &text)
    {
        grid().setActiveCell(col, row);
        type(text);
        key(Qt::Key_Return);
    }

    void select(int c1, int r1, int c2, int r2) { grid().setSelection(Block{c1, r1, c2, r2}); }

    QString cell(int col, int row) { return grid().text(col, row); }

    // The staff numbers of grid rows 2 onward.
    QStringList numbers()
    {
        QStringList out;
        for (int r = 2; r <= grid().maxRows(); ++r)
            out << cell(1, r);
        return out;
    }

    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scopedPrompts{&prompts};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};
    FakeEditors editors;
    std::unique_ptr<frmMeibomaster> w;
};

}  // namespace

TEST_F(RosterWindow, OpensOverEveryRecordWithTheUsersCaptions)
{
    gMeiboOtherNames[9] = u("資格手当");
    gMeiboOtherNames[0] = u("メモ");
    gMeiboBunruiNames[3] = u("庶務");
    gMeiboList[0].SenninClass2[4] = 1;
    gMeiboList[2].Bunrui[8] = u("○");
    open();
    EXPECT_EQ(w->windowTitle(), u("データ入力 - 職員名簿"));
    EXPECT_EQ(w->property("Tag").toString(), u("MEIBOMASTER"));
    EXPECT_EQ(grid().maxRows(), 51);
    EXPECT_EQ(grid().maxCols(), 64);
    EXPECT_EQ(grid().headerText(0, 1), u(""));
    EXPECT_EQ(grid().headerText(0, 2), u("1"));
    EXPECT_EQ(grid().headerText(0, 51), u("50"));
    EXPECT_EQ(cell(55, 1), u("資格手当"));
    EXPECT_EQ(cell(56, 1), u("メモ"));
    EXPECT_EQ(cell(47, 1), u(" \r\n \r\n庶務"));
    EXPECT_EQ(cell(20, 2), u("入力あり"));
    EXPECT_EQ(cell(20, 3), u("未入力"));
    EXPECT_EQ(cell(48, 4), u("1"));
    EXPECT_EQ(grid().colWidth(37), 0);
    EXPECT_EQ(grid().frozenRows(), 1);
    EXPECT_EQ(grid().frozenCols(), 3);
    EXPECT_EQ((QPair<int, int>{grid().activeCol(), grid().activeRow()}), (QPair<int, int>{1, 2}));
    ASSERT_EQ(w->cboBunrui->count(), 10);
    EXPECT_EQ(w->cboBunrui->itemText(5), u("庶務"));
    EXPECT_EQ(w->cboBunrui->itemText(6), u("株主"));
    EXPECT_TRUE(grid().cellLocked(20, 2));
    EXPECT_FALSE(gDataChanged);

    gMeiboOtherNames[9] = u("経験");
    w->Change_OtherName();
    EXPECT_EQ(cell(55, 1), u("経験"));
}

TEST_F(RosterWindow, TypedCellsLandInTheRecordOfTheirRowAtOnce)
{
    staff(5);
    gMeiboOrder = {4, 3, 2, 1, 0};
    open();
    struct Case {
        int col;
        const char *typed;
        const char *shown;
    } cases[] = {
        {7, "080401", "H08/04/01"}, {6, "080401", "S08/04/01"}, {6, "abc", ""},  {29, "H20/4/1", "H20/04/01"},
        {9, "12", "012"},          {10, "0", ""},              {2, "山田", "山田"},
    };
    for (const Case &c : cases) {
        enter(c.col, 3, u(c.typed));
        EXPECT_EQ(cell(c.col, 3), u(c.shown)) << c.col;
        EXPECT_EQ(mdlMeiboGrid::CellText(gMeiboList[3], c.col, false), u(c.shown)) << c.col;
    }
    EXPECT_EQ(gMeiboList[3].MenkyoDate[1], u("H20/04/01"));
    EXPECT_EQ(gMeiboList[3].Name[0], u("山田"));
    EXPECT_EQ(gMeiboList[4].Name[0], u("氏5"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(w->RowHint(3), u("選択している行：2行目　氏名：山田 "));
}

TEST_F(RosterWindow, CodeColumnsTakeDigitsOnlyAndEnterInTheLastCellAddsARow)
{
    staff(3);
    open();
    enter(9, 2, u("1a2"));
    EXPECT_EQ(gMeiboList[0].SikakuCode[1], 12);
    EXPECT_EQ(cell(9, 2), u("012"));

    grid().setActiveCell(9, 3);
    type(u("x"));
    EXPECT_FALSE(grid().editMode());

    grid().setActiveCell(30, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(gMeiboCount, 3);
    EXPECT_EQ(grid().activeRow(), 3);

    grid().setActiveCell(64, 4);
    key(Qt::Key_Return);
    EXPECT_EQ(gMeiboCount, 4);
    EXPECT_EQ(grid().maxRows(), 5);
    EXPECT_EQ((QPair<int, int>{grid().activeCol(), grid().activeRow()}), (QPair<int, int>{1, 5}));
    EXPECT_EQ(gMeiboOrder, (QList<int>{0, 1, 2, 3}));

    // The caption row cannot take the active cell, nor a block.
    grid().setActiveCell(5, 2);
    key(Qt::Key_Up);
    EXPECT_EQ(grid().activeRow(), 2);
    grid().setActiveCell(5, 4);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid().selectedBlock(), (Block{5, 2, 5, 4}));
}

// A paste into a cell's editor keeps what typing could put there: a code column a whole code of its
// length and nothing else (never digits gathered out of a text), a name its first characters up to the
// column's; one that leaves nothing changes nothing.
TEST_F(RosterWindow, APasteIntoACellsEditorKeepsWhatTypingCouldPutThere)
{
    staff(3);
    gMeiboList[0].SikakuCode[0] = 12;
    open();
    struct Case {
        const char *what;
        int col;
        const char *clip;
        std::function<QString()> field;
        const char *kept;
    } const cases[] = {
        {"qualification code", 8, "127", [] { return QString::number(gMeiboList[0].SikakuCode[0]); }, "127"},
        {"qualification code, digits in a text", 8, "資格 1a2b3c9", [] { return QString::number(gMeiboList[0].SikakuCode[0]); }, "127"},
        {"qualification code, nothing taken", 8, "一級土木", [] { return QString::number(gMeiboList[0].SikakuCode[0]); }, "127"},
        {"family name", 2, "山田川田村田中田島田", [] { return gMeiboList[0].Name[0]; }, "山田川田村田中田島田"},
        {"family name cut", 2, "長谷川長谷川長谷川長谷川", [] { return gMeiboList[0].Name[0]; }, "長谷川長谷川長谷川長"},
    };
    // By the paste key, and by the frame's paste command (the toolbar's or the menu's).
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Ctrl+V", [this] { key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); }},
        {"the paste command", [this] { w->fncPaste(); }},
    };
    for (const auto &[way, paste] : ways) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " by " + way);
            grid().setActiveCell(c.col, 2);
            key(Qt::Key_F2);
            ASSERT_TRUE(grid().editMode());
            qobject_cast<QLineEdit *>(keyTarget())->selectAll();
            QGuiApplication::clipboard()->setText(u(c.clip));
            paste();
            key(Qt::Key_Return);
            EXPECT_FALSE(grid().editMode()) << "Return ends the edit";
            EXPECT_EQ(c.field(), u(c.kept));
        }
    }
}

// A character outside the Basic Multilingual Plane is two UTF-16 units, as the record counts it, and
// no data file holds one: typed into a name it never gets in, neither half of it, whatever room is left.
TEST_F(RosterWindow, ACharacterOfTwoUnitsTypedIntoANameNeverPassesItsLength)
{
    staff(3);
    open();
    const QString yoshi = u("𠮷");
    for (const int room : {1, 2}) {
        SCOPED_TRACE(room);
        const QString stored(10 - room, u'田');
        gMeiboList[0].Name[0] = stored;
        grid().setText(mdlMeiboGrid::ColSei, 2, stored);
        grid().setActiveCell(mdlMeiboGrid::ColSei, 2);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid().editMode());
        key(Qt::Key_unknown, Qt::NoModifier, yoshi);
        key(Qt::Key_Return);
        EXPECT_EQ(grid().text(mdlMeiboGrid::ColSei, 2), stored);
        EXPECT_EQ(gMeiboList[0].Name[0], stored);
    }
}

TEST_F(RosterWindow, RowCommandsAtTheCapRefuseAndChangeNothing)
{
    staff(10000);
    open();
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    w->AddRow();
    w->InsertRow();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, u("これ以上追加できません"));
    EXPECT_EQ(prompts.shown()[1].text, u("これ以上挿入できません"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(gMeiboCount, 10000);
    EXPECT_EQ(grid().maxRows(), 10001);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(RosterWindow, InsertingPastTheCapAsksAndFillsUpTo10000)
{
    staff(9998);
    open();
    select(2, 4, 5, 8);
    prompts.answer(platform::vbOK);
    w->InsertRow();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("5行挿入しようとしていますが")));
    EXPECT_EQ(gMeiboCount, 10000);
    EXPECT_EQ(grid().maxRows(), 10001);
    EXPECT_EQ(numbers().mid(0, 5), (QStringList{u("1"), u("2"), u(""), u(""), u("3")}));
    EXPECT_EQ(gMeiboOrder[2], 9998);
    EXPECT_TRUE(gDataChanged);
}

TEST_F(RosterWindow, AddingWithABlockAppendsItsRowCount)
{
    staff(20);
    open();
    select(1, 3, 4, 7);
    w->AddRow();
    EXPECT_EQ(gMeiboCount, 25);
    EXPECT_EQ(grid().maxRows(), 26);
    EXPECT_EQ((QPair<int, int>{grid().activeCol(), grid().activeRow()}), (QPair<int, int>{1, 26}));
    EXPECT_EQ(numbers().mid(18), (QStringList{u("19"), u("20"), u(""), u(""), u(""), u(""), u("")}));
    // An added row takes the added rows' cells: a whole number for No., a check box stays one.
    EXPECT_EQ(grid().cellFormat(1, 26).kind, platform::grid::CellKind::Integer);
    EXPECT_EQ(grid().cellFormat(44, 26).kind, platform::grid::CellKind::CheckBox);
    EXPECT_EQ(cell(20, 26), u("未入力"));
}

TEST_F(RosterWindow, DeletingAllRowsKeepsTheLast)
{
    staff(12);
    open();
    w->SelectAll();
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, u("全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？"));
    EXPECT_EQ(prompts.shown()[1].text, u("1行目から11行目を削除します。よろしいですか？"));
    EXPECT_EQ(gMeiboCount, 1);
    EXPECT_EQ(numbers(), QStringList{u("12")});

    prompts.answer(platform::vbOK);
    w->DeleteRow();
    EXPECT_EQ(prompts.shown().last().text, u("これ以上削除できません"));
    EXPECT_EQ(gMeiboCount, 1);
}

TEST_F(RosterWindow, DeletingOneRowMovesTheLastRecordAndKeepsTheOrder)
{
    staff(10);
    gMeiboOrder = {0, 3, 1, 2, 9, 4, 5, 6, 7, 8};
    open();
    const QStringList before = numbers();
    grid().setActiveCell(2, 3);
    prompts.answer(platform::vbCancel);
    w->DeleteRow();
    EXPECT_EQ(prompts.shown().last().text, u("2行目を削除します。よろしいですか？"));
    EXPECT_EQ(gMeiboCount, 10);
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    EXPECT_EQ(gMeiboCount, 9);
    EXPECT_EQ(gMeiboList[3].SyokuinNo, u("10"));
    EXPECT_EQ(gMeiboOrder[3], 3);
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(numbers(), expected);
}

// A one-line cell may hold a line break read from a file: its copy keeps it, a paste back over the
// cell keeps it, and another one-line cell takes the first line of it.
TEST_F(RosterWindow, ALineBreakInACellSurvivesItsCopyAndAnotherOneLineCellTakesItsFirstLine)
{
    staff(4);
    gMeiboList[0].Keireki = u("一行目\r\n二行目");
    open();
    grid().setActiveCell(36, 2);
    w->fncCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), u("\"一行目\n二行目\"\r"));
    w->fncPaste();
    EXPECT_EQ(gMeiboList[0].Keireki, u("一行目\r\n二行目"));
    grid().setActiveCell(36, 4);
    w->fncPaste();
    EXPECT_EQ(gMeiboList[2].Keireki, u("一行目"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(RosterWindow, BlocksPasteOnceIntoOneCellTiledIntoMultiplesAndAskOtherwise)
{
    staff(10);
    open();
    QApplication::clipboard()->setText(u("a\tb\tc\rd\te\tf\r"));
    grid().setActiveCell(2, 2);
    w->fncPaste();
    EXPECT_EQ(gMeiboList[0].Name, (std::array<QString, 4>{u("a"), u("b"), u("c"), u("")}));
    EXPECT_EQ(gMeiboList[1].Name, (std::array<QString, 4>{u("d"), u("e"), u("f"), u("")}));
    EXPECT_EQ(cell(2, 4), u("氏3"));

    select(21, 4, 26, 7);
    w->fncPaste();
    for (int row = 4; row <= 7; ++row)
        EXPECT_EQ(QStringList({cell(21, row), cell(22, row), cell(23, row), cell(24, row), cell(25, row), cell(26, row)})
                      .join(QString()),
                  row % 2 == 0 ? u("abcabc") : u("defdef"))
            << row;

    select(41, 2, 43, 4);
    prompts.answer(platform::vbCancel);
    w->fncPaste();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"));
    EXPECT_EQ(cell(41, 2), u(""));
    EXPECT_EQ(cell(42, 3), u(""));
}

TEST_F(RosterWindow, PastedLinesEndAtCrCrLfOrLfAndColumn20StaysAsTheRecordsSay)
{
    staff(6);
    gMeiboList[1].SenninCode[2] = 11;
    open();
    struct Case {
        const char *clip;
        QStringList names;  // column 2 of rows 2-4 afterwards
    } cases[] = {
        {"a\tb", {u("a"), u("氏2"), u("氏3")}},
        {"x\ry", {u("x"), u("y"), u("氏3")}},
        {"p\nq", {u("p"), u("q"), u("氏3")}},
        {"m\r\nn\r\n", {u("m"), u("n"), u("氏3")}},
    };
    for (const Case &c : cases) {
        QApplication::clipboard()->setText(u(c.clip));
        grid().setActiveCell(2, 2);
        w->fncPaste();
        EXPECT_EQ((QStringList{cell(2, 2), cell(2, 3), cell(2, 4)}), c.names) << c.clip;
    }
    EXPECT_EQ(cell(3, 2), u("b"));
    QApplication::clipboard()->setText(u("1\t2\t3\r4\t5\t6\r"));
    select(19, 2, 21, 3);
    w->fncPaste();
    EXPECT_EQ(cell(20, 2), u("未入力"));
    EXPECT_EQ(cell(20, 3), u("入力あり"));
    EXPECT_EQ(gMeiboList[1].SikakuNo, u("6"));

    // A value longer than its column is no value of it: the cell keeps what it holds.
    const QString keiken = gMeiboList[2].Keiken[1];
    QApplication::clipboard()->setText(u("150"));
    grid().setActiveCell(38, 4);
    w->fncPaste();
    EXPECT_EQ(gMeiboList[2].Keiken[1], keiken);
    const QString number = gMeiboList[2].SikakuNo;
    QApplication::clipboard()->setText(QString(300, u'Z'));
    grid().setActiveCell(21, 4);
    w->fncPaste();
    EXPECT_EQ(gMeiboList[2].SikakuNo, number);
    QApplication::clipboard()->setText(QString(20, u'Z'));
    w->fncPaste();
    EXPECT_EQ(gMeiboList[2].SikakuNo, QString(20, u'Z'));

    // The keyboard's clipboard keys take the same way.
    QApplication::clipboard()->setText(QString(300, u'Y'));
    grid().setActiveCell(21, 5);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_NE(gMeiboList[3].SikakuNo, QString(300, u'Y').left(20));
    QApplication::clipboard()->setText(QString(20, u'Y'));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gMeiboList[3].SikakuNo, QString(20, u'Y'));
}

TEST_F(RosterWindow, CutFillsTheClipboardDeleteKeepsItBothEmptyTheRecords)
{
    staff(6);
    for (int i = 0; i < 6; ++i)
        gMeiboList[i].Title = QStringLiteral("役%1").arg(i + 1);
    open();
    select(2, 2, 23, 3);
    w->fncCut();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u("氏1\t")));
    EXPECT_TRUE(gMeiboList[0].Name[0].isEmpty());
    EXPECT_TRUE(gMeiboList[1].Title.isEmpty());
    EXPECT_EQ(cell(20, 2), u("未入力"));

    QApplication::clipboard()->setText(u("残す"));
    select(23, 4, 23, 5);
    key(Qt::Key_Delete);
    EXPECT_EQ(QApplication::clipboard()->text(), u("残す"));
    EXPECT_TRUE(gMeiboList[2].Title.isEmpty());
    EXPECT_TRUE(gMeiboList[3].Title.isEmpty());
    EXPECT_EQ(gMeiboList[4].Title, u("役5"));
}

TEST_F(RosterWindow, SortingByTheActiveColumnAndByTheDialogsKeys)
{
    staff(3);
    gMeiboList[0].SyokuinNo = u("10");
    gMeiboList[1].SyokuinNo = u("2");
    gMeiboList[2].SyokuinNo = u("100");
    gMeiboList[0].Sex = u("男");
    gMeiboList[1].Sex = u("女");
    gMeiboList[2].Sex = u("男");
    gMeiboList[0].SikakuNo = u("3");
    gMeiboList[1].SikakuNo = u("2");
    gMeiboList[2].SikakuNo = u("1");
    gMeiboList[0].Syokusyu = u("b");
    gMeiboList[1].Syokusyu = u("c");
    gMeiboList[2].Syokusyu = u("a");
    open();
    const QList<MeiboRecord> records = gMeiboList;
    grid().setActiveCell(1, 3);
    w->SortAZ(0);
    EXPECT_EQ(numbers(), (QStringList{u("2"), u("10"), u("100")}));
    EXPECT_EQ(gMeiboList, records);
    EXPECT_TRUE(gDataChanged);

    auto chooseInDialog = [this](int item, bool descending) {
        modals.script([item, descending](QDialog &d) {
            auto &sort = static_cast<frmSort &>(d);
            EXPECT_EQ(sort.cboKey[0]->count(), 59);
            EXPECT_EQ(sort.cboKey[0]->itemText(49), gMeiboOtherNames[9]);
            sort.cboKey[0]->setCurrentIndex(item);
            sort.optDesc[0]->setChecked(descending);
            sort.cmdOK->click();
            return d.result();
        });
        w->ShowSortForm();
    };
    chooseInDialog(21, true);  // 性別
    EXPECT_EQ(numbers(), (QStringList{u("10"), u("100"), u("2")}));
    chooseInDialog(36, false);  // 職種
    EXPECT_EQ(numbers(), (QStringList{u("100"), u("10"), u("2")}));
    EXPECT_EQ(gMeiboList, records);
}

TEST_F(RosterWindow, FilterShowsOnlyMarkedMembersAndEditsReachThem)
{
    staff(8);
    gMeiboOrder = {7, 6, 5, 4, 3, 2, 1, 0};
    for (int rec : {1, 4, 6})
        gMeiboList[rec].Bunrui[1] = u("○");
    gMeiboList[4].Jokin = 2;
    open();
    w->cboBunrui->setCurrentIndex(2);  // 専任
    EXPECT_EQ(w->FilterMark(), 1);
    EXPECT_EQ(w->cells().lstID(), (QList<int>{2, 4, 7}));
    for (int r = 2; r <= 9; ++r)
        EXPECT_EQ(grid().rowHidden(r), r > 4) << r;
    EXPECT_EQ((QStringList{grid().headerText(0, 2), grid().headerText(0, 3), grid().headerText(0, 4)}),
              (QStringList{u("1"), u("2"), u("3")}));
    EXPECT_EQ(cell(53, 3), u("非常勤"));
    EXPECT_EQ((QPair<int, int>{grid().activeCol(), grid().activeRow()}), (QPair<int, int>{1, 2}));
    enter(2, 3, u("鈴木"));
    EXPECT_EQ(gMeiboList[4].Name[0], u("鈴木"));
    // Row commands wait for 全て.
    w->AddRow();
    EXPECT_EQ(gMeiboCount, 8);

    w->cboBunrui->setCurrentIndex(6);  // 株主: nobody
    for (int r = 2; r <= 9; ++r)
        EXPECT_TRUE(grid().rowHidden(r)) << r;
    enter(2, 2, u("誰か"));
    for (const MeiboRecord &m : gMeiboList)
        EXPECT_NE(m.Name[0], u("誰か"));

    w->cboBunrui->setCurrentIndex(0);
    EXPECT_FALSE(grid().rowHidden(9));
    EXPECT_EQ(cell(2, 5), u("鈴木"));
}

TEST_F(RosterWindow, PickerCallbacksWorkOnTheActiveRowsRecordAfterSortAndFilter)
{
    staff(6);
    for (int i = 0; i < 6; ++i)
        gMeiboList[i].SikakuCode = {111, 113, 0, 0, 0, 0, 0, 0, 0, 127};
    gMeiboList[3].Bunrui[0] = u("○");
    gMeiboList[5].Bunrui[0] = u("○");
    open();
    grid().setActiveCell(1, 2);
    w->SortAZ(1);  // 6, 5, 4, 3, 2, 1
    w->cboBunrui->setCurrentIndex(1);  // 技術者: staff 6 and 4
    grid().setActiveCell(10, 3);
    EXPECT_EQ(w->SetSikakuCode(2, u("113")), 0);
    EXPECT_EQ(w->SetSikakuCode(10, u("113")), 0);
    EXPECT_EQ(w->SetSikakuCode(2, u("228")), 1);
    EXPECT_EQ(gMeiboList[3].SikakuCode[2], 228);
    EXPECT_EQ(cell(10, 3), u("228"));
    w->DelSikakuCode(0);
    EXPECT_EQ(gMeiboList[3].SikakuCode, (std::array<qint32, 10>{}));
    EXPECT_EQ(gMeiboList[5].SikakuCode[0], 111);
    EXPECT_EQ(gMeiboList[2].SikakuCode[0], 111);

    EXPECT_EQ(w->SetGyoshuCode(0, 5), 1);
    EXPECT_EQ(w->SetGyoshuCode(1, 5), 0);
    EXPECT_EQ(cell(18, 3), u("05"));
    w->DelGyosyuCode(0);
    EXPECT_EQ(gMeiboList[3].GyosyuCode, (std::array<qint32, 2>{}));

    // Beyond the filtered members there is nobody: nothing is stored, no editor opens.
    grid().setActiveCell(10, 6);
    EXPECT_EQ(w->SetSikakuCode(0, u("111")), 0);
    w->ssMeibo_DblClick(20, 6);
    EXPECT_TRUE(editors.sennin.isEmpty());
    grid().setActiveCell(20, 2);
    editors.storeSennin = true;
    w->ssMeibo_DblClick(20, 2);
    EXPECT_EQ(editors.sennin, QList<int>{5});
    EXPECT_EQ(cell(20, 2), u("入力あり"));
}

TEST_F(RosterWindow, DoubleClicksOpenThePickersOfTheirCells)
{
    staff(3);
    gMeiboList[1].GyosyuCode = {3, 28};
    gMeiboList[1].SikakuCode[0] = 113;
    open();
    grid().setActiveCell(18, 3);
    w->ssMeibo_DblClick(18, 3);
    ASSERT_EQ(editors.gyosyuTicks.size(), 1);
    EXPECT_EQ(editors.gyosyuTicks[0], (QList<int>{2, 27}));

    // The qualification picker stores through the callbacks while it shows.
    editors.pick = [](frmMeibomaster &owner) {
        owner.SetSikakuCode(0, u("228"));
        owner.DelSikakuCode(1);
    };
    grid().setActiveCell(8, 3);
    w->SikakuShow();
    ASSERT_EQ(editors.sikakuTicks.size(), 1);
    EXPECT_EQ(gMeiboList[1].SikakuCode[0], 228);
    EXPECT_EQ(cell(8, 3), u("228"));

    // A date chosen in the date dialog is stored as if typed.
    modals.script([](QDialog &d) {
        auto &date = static_cast<frmInputDate &>(d);
        EXPECT_EQ(date.ShowType(), 0);
        date.SetDate(QDate(1972, 8, 23));
        date.cmdOK->click();
        return d.result();
    });
    grid().setActiveCell(6, 2);
    w->ssMeibo_DblClick(6, 2);
    EXPECT_EQ(gMeiboList[0].BirthDate, u("S47/08/23"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(modals.shown(), QList<QString>{u("frmInputDate")});
}

TEST_F(RosterWindow, TheCodeSelectButtonFollowsThePickerColumns)
{
    staff(3);
    open();
    grid().setActiveCell(19, 2);
    key(Qt::Key_Right);
    EXPECT_EQ(grid().activeCol(), 20);
    EXPECT_TRUE(w->timButtonShow->isActive());
    EXPECT_EQ(w->cmdSelectButton->text(), u("専任登録..."));
    w->timButtonShow_Timer();
    EXPECT_TRUE(w->picSelectButton->isVisible());
    EXPECT_GT(w->picSelectButton->x(), grid().cellRect(20, 2).right());

    key(Qt::Key_Right);
    EXPECT_FALSE(w->picSelectButton->isVisible());

    grid().setActiveCell(6, 3);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    EXPECT_EQ(w->cmdSelectButton->text(), u("日付入力..."));
    modals.script([](QDialog &d) {
        d.reject();
        return d.result();
    });
    w->cmdSelectButton_Click();
    EXPECT_EQ(modals.shown().size(), 1);
    EXPECT_FALSE(w->picSelectButton->isVisible());
}

TEST_F(RosterWindow, TextZoomScalesTheGridAndBack)
{
    staff(3);
    open();
    const int width = grid().colWidth(2);
    const int caption = grid().rowHeight(1);
    gTextZoomFactor = 1.3;
    w->ChangeSize();
    EXPECT_EQ(grid().colWidth(2), 1560);
    EXPECT_EQ(grid().rowHeight(2), 390);
    EXPECT_EQ(grid().colWidth(38), 0);
    gTextZoomFactor = 1 / 1.3;
    w->ChangeSize();
    EXPECT_EQ(grid().colWidth(2), width);
    EXPECT_NEAR(grid().rowHeight(1), caption, 1);
    gTextZoomFactor = 1.0;
}

TEST_F(RosterWindow, ShiftInsertAddsARowAndHomeStartsEditing)
{
    staff(3);
    open();
    grid().setActiveCell(2, 3);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(gMeiboCount, 4);
    grid().setActiveCell(2, 3);
    key(Qt::Key_Home);
    EXPECT_TRUE(grid().editMode());
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid().editMode());
}

TEST_F(RosterWindow, ClosingWithTheGridActiveCommitsTheActiveCell)
{
    staff(3);
    open();
    grid().setActiveCell(3, 3);
    type(u("花子"));
    ASSERT_TRUE(grid().editMode());
    w->close();
    EXPECT_EQ(gMeiboList[1].Name[1], u("花子"));
    EXPECT_TRUE(gDataChanged);

    // A cell that is only active holds what its record holds: closing changes nothing.
    gDataChanged = false;
    open();
    grid().setActiveCell(4, 2);
    w->close();
    EXPECT_FALSE(gDataChanged);
}

TEST_F(RosterWindow, NumberColumnsShowEveryDigit)
{
    staff(3);
    gMeiboList[1].SyokuinNo = u("8961012345");
    open();
    const QFontMetrics fm(grid().font());
    EXPECT_EQ(cell(1, 3), u("8961012345"));
    EXPECT_GT(grid().cellRect(1, 3).width(), fm.horizontalAdvance(cell(1, 3)) + 4);
    // Row numbers up to the roster's 10,000.
    EXPECT_GT(grid().cellRect(0, 3).width(), fm.horizontalAdvance(u("10000")) + 4);
}

// ------------------------------------------------------------------------------ in the main frame

namespace {

class RosterInFrame : public shelltest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        mdlInitialize::InitAllData();
        RosterWindows::install();
        setRosterEditors(&editors);
    }
    void TearDown() override
    {
        setRosterEditors(nullptr);
        FrameTest::TearDown();
        mdlInitialize::InitAllData();
    }
    FakeEditors editors;
};

}  // namespace

TEST_F(RosterInFrame, OpensMaximizedAndOpensTheSingleEditorAtItsFirstActivationOnly)
{
    auto frame = loadFrame();
    frame->show();
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(10));
    auto *roster = dynamic_cast<frmMeibomaster *>(mdlControlform::gDocumentForms[10].form.data());
    ASSERT_TRUE(roster);
    auto *sub = qobject_cast<QMdiSubWindow *>(roster->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(mdlControlform::FormTag(roster), u("MEIBOMASTER"));
    EXPECT_EQ(editors.singles, (QList<QPair<int, int>>{{50, 1}}));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), int(MenuModeEntry));
    ssActTlb &tools = *frame->ssActTlb();
    EXPECT_TRUE(tools.isEnabled(u("IDM_MNUTOOLSORT")));

    // Another child window comes to the front and goes; the roster's next activation opens nothing.
    auto *other = new QWidget;
    frame->AddChildForm(other);
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
    frame->mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(editors.singles.size(), 1);

    // A classification takes the row and sort tools away.
    roster->cboBunrui->setCurrentIndex(2);
    EXPECT_FALSE(tools.isEnabled(u("IDM_MNUTOOLSORT")));
    EXPECT_FALSE(tools.isEnabled(u("IDM_MNUINSADDROW")));
    roster->ShowSingleMeibo();
    EXPECT_EQ(roster->FilterMark(), -1);
    EXPECT_EQ(editors.singles.size(), 2);

    // A right click on a cell makes it active and opens the frame's pop-up with the roster's tools.
    roster->ssMeibo->setFocus();
    QApplication::clipboard()->clear();
    const QPointF at = roster->ssMeibo->cellRect(5, 4).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, roster->ssMeibo->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(roster->ssMeibo->viewport(), &press);
    EXPECT_EQ((QPair<int, int>{roster->ssMeibo->activeCol(), roster->ssMeibo->activeRow()}), (QPair<int, int>{5, 4}));
    QMenu *popup = tools.menu(u("IDM_MNUPOPUP2"));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    for (const char *id : {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL", "IDM_MNUPOPROW", "IDM_MNUINSADDROW",
                           "IDM_MNUEDITDELROW"})
        EXPECT_TRUE(tools.isEnabled(QString::fromLatin1(id))) << id;
    for (const char *id : {"IDM_MNUPOPPASTE", "IDM_MNUPOPCOL", "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL"})
        EXPECT_FALSE(tools.isEnabled(QString::fromLatin1(id))) << id;
    // Outside the selected block it opens nothing.
    roster->ssMeibo->setSelection({8, 2, 9, 6});
    QApplication::sendEvent(roster->ssMeibo->viewport(), &press);
    EXPECT_FALSE(popup->isVisible());

    // Closing with the grid active and no cell edited leaves the data unchanged.
    gDataChanged = false;
    roster->ssMeibo->setFocus();
    roster->ssMeibo->setActiveCell(5, 3);
    mdlControlform::UnloadForm(roster);
    EXPECT_FALSE(gDataChanged);
    gDataChanged = false;
}

TEST_F(RosterInFrame, AnEmptyDropDownListSaysWhyOnTheStatusBarInsteadOfOpening)
{
    auto frame = loadFrame();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(10));
    QApplication::processEvents();
    auto *roster = dynamic_cast<frmMeibomaster *>(mdlControlform::gDocumentForms[10].form.data());
    ASSERT_TRUE(roster);
    // An added row's 所属営業所 is a drop-down whose list is empty.
    roster->AddRow();
    platform::SpreadGrid *g = roster->ssMeibo;
    const int row = g->maxRows();
    ASSERT_EQ(g->cellFormat(mdlMeiboGrid::ColEigyosyo, row).kind, platform::grid::CellKind::ComboEdit);
    auto key = [g](int k, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(g, &press);
    };
    struct Case {
        const char *how;
        std::function<void()> ask;
    } cases[] = {
        {"F4", [&] { key(Qt::Key_F4, Qt::NoModifier); }},
        {"Alt+Down", [&] { key(Qt::Key_Down, Qt::AltModifier); }},
        {"one click on the button", [&] { windowinput::clickListButton(g, mdlMeiboGrid::ColEigyosyo, row); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        g->setEditMode(false);
        g->setFocus();
        g->setActiveCell(mdlMeiboGrid::ColEigyosyo, row);
        frame->stBarMain()->clearMessage();
        c.ask();
        EXPECT_EQ(frame->stBarMain()->currentMessage(),
                  u("所属営業所には選べる一覧がありません。営業所名を直接入力してください。"));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The cell still takes a typed name.
        EXPECT_TRUE(g->editMode());
    }
}

// The single-person editor opens on the person of the active row also when a classification was
// shown: showing every member first must not put the active row back on the first person.
TEST_F(RosterWindow, TheSingleEditorOpensOnTheActivePersonOfAFilteredView)
{
    staff(6);
    gMeiboOrder = {5, 4, 3, 2, 1, 0};
    for (int rec : {4, 1})
        gMeiboList[rec].Bunrui[2] = u("○");  // 役員: positions 2 and 5
    open();
    w->cboBunrui->setCurrentIndex(3);
    ASSERT_EQ(w->FilterMark(), 2);
    grid().setActiveCell(2, 3);
    ASSERT_EQ(w->RecordOfRow(3), 1);
    w->ShowSingleMeibo();
    EXPECT_EQ(w->FilterMark(), -1);
    EXPECT_EQ(editors.singles, (QList<QPair<int, int>>{{6, 5}}));
    EXPECT_EQ(grid().activeRow(), 6);
    EXPECT_EQ(w->RecordOfRow(grid().activeRow()), 1);
}

// The cells' pickers from the keyboard: Alt+Down (or Alt+Up) opens the picker of a date, code or
// dedicated-engineer cell as its button does; that last cell takes no typing, so F4 and Space open it
// too. Elsewhere the keys keep their meaning.
TEST_F(RosterWindow, KeysOpenThePickersOfTheirCells)
{
    staff(3);
    open();
    int dates = 0;  // the dialogs shown before the key (the date dialog runs unscripted, cancelled)
    struct Case {
        const char *what;
        int col;
        int key;
        Qt::KeyboardModifiers mods;
        const char *opens;  // "" for none
    } cases[] = {
        {"Alt+Down on a birth date", mdlMeiboGrid::ColBirthDate, Qt::Key_Down, Qt::AltModifier, "date"},
        {"Alt+Up on a licence date", 27, Qt::Key_Up, Qt::AltModifier, "date"},
        {"Alt+Down on a qualification", 12, Qt::Key_Down, Qt::AltModifier, "sikaku"},
        {"Alt+Down on a work type", mdlMeiboGrid::ColGyosyuLast, Qt::Key_Down, Qt::AltModifier, "gyosyu"},
        {"Alt+Down on 専任業種", mdlMeiboGrid::ColSennin, Qt::Key_Down, Qt::AltModifier, "sennin"},
        {"F4 on 専任業種", mdlMeiboGrid::ColSennin, Qt::Key_F4, Qt::NoModifier, "sennin"},
        {"Space on 専任業種", mdlMeiboGrid::ColSennin, Qt::Key_Space, Qt::NoModifier, "sennin"},
        {"F4 on a date edits it", mdlMeiboGrid::ColBirthDate, Qt::Key_F4, Qt::NoModifier, ""},
        {"Alt+Down on a name", mdlMeiboGrid::ColSei, Qt::Key_Down, Qt::AltModifier, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid().setEditMode(false);
        grid().setFocus();
        grid().setActiveCell(c.col, 3);
        editors.sennin.clear();
        editors.sikakuTicks.clear();
        editors.gyosyuTicks.clear();
        dates = int(modals.shown().size());
        key(c.key, c.mods, c.key == Qt::Key_Space ? u(" ") : QString());
        const QString opened = modals.shown().size() > dates ? u("date")
                               : !editors.sikakuTicks.isEmpty()  ? u("sikaku")
                               : !editors.gyosyuTicks.isEmpty()  ? u("gyosyu")
                               : !editors.sennin.isEmpty()       ? u("sennin")
                                                                 : QString();
        EXPECT_EQ(opened, u(c.opens));
    }
    // A date being typed is stored before its dialog opens, so that the dialog starts from it.
    grid().setEditMode(false);
    grid().setActiveCell(mdlMeiboGrid::ColSaiyoDate, 2);
    type(u("080401"));
    ASSERT_TRUE(grid().editMode());
    modals.script([](QDialog &d) {
        EXPECT_EQ(static_cast<frmInputDate &>(d).date(), QDate(1996, 4, 1));
        d.reject();
        return d.result();
    });
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(gMeiboList[0].SaiyoDate, u("H08/04/01"));
}

// A Delete at rest is kept across a filter, or a sort of the filtered view, that puts other members in
// the rows it cleared: Ctrl+Z gives the cleared names back to the members it cleared them in, shown or
// not, and none of them to the members the rows show now (a member whose name is empty would take one);
// Ctrl+Y, with the view turned back, clears the same members again.
TEST_F(RosterWindow, UndoAfterAFilterOrSortReachesTheMembersClearedNotThoseInTheirRows)
{
    struct Case {
        const char *what;
        int filterBefore;  // the classification shown while the cells are cleared
        QStringList names;  // the members' names
        std::function<void()> move;
        QStringList undone;  // their names after Ctrl+Z
    };
    const std::vector<Case> cases = {
        {"filter", 0, {"氏1", "氏2", "", ""}, [this] { w->cboBunrui->setCurrentIndex(2); }, {"氏1", "氏2", "", ""}},
        {"sort of the filtered view", 2, {"氏1", "氏2", "氏3", ""},
         [this] {
             grid().setActiveCell(1, 2);
             w->SortAZ(1);
         },
         {"氏1", "氏2", "氏3", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        staff(4);
        for (int rec = 0; rec < 4; ++rec)
            gMeiboList[rec].Name[0] = c.names[rec];
        for (int rec : {2, 3})
            gMeiboList[rec].Bunrui[1] = u("○");  // 専任
        open();
        w->cboBunrui->setCurrentIndex(c.filterBefore);
        select(2, 2, 2, 3);
        key(Qt::Key_Delete);
        ASSERT_TRUE(cell(2, 2).isEmpty());
        ASSERT_TRUE(grid().canUndo());
        QStringList cleared;
        for (const MeiboRecord &m : gMeiboList)
            cleared << m.Name[0];
        c.move();
        ASSERT_TRUE(cell(2, 2).isEmpty());
        const auto names = [] {
            QStringList out;
            for (const MeiboRecord &m : gMeiboList)
                out << m.Name[0];
            return out;
        };
        key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
        EXPECT_EQ(names(), c.undone);
        // Done again by Ctrl+Y, with the view turned back, into the same members.
        w->cboBunrui->setCurrentIndex(c.filterBefore);
        key(Qt::Key_Y, Qt::ControlModifier, QString(QChar(0x19)));
        EXPECT_EQ(names(), cleared);
        w.reset();
    }
}

// A step back at rest writes only into the members it changed, whatever a row put in, a sort and a save
// (which puts the members in display order into the list) did to where they stand: after a Delete,
// a cut or a paste at rest, 上書き保存 or 名前を付けて保存 and Ctrl+Z, every member holds its own
// certificate number, and the file saved then holds each member with its own, read back member by
// member. The member edited stands where, after the save, a member stands whose number is empty.
TEST_F(RosterWindow, AStepBackAfterASaveWritesOnlyIntoTheMembersItChanged)
{
    using mdlMeiboGrid::ColSikakuNo;
    enum class Edit { Delete, Cut, Paste };
    enum class Save { Overwrite, As2002, As2000 };
    struct Arrangement {
        const char *what;
        std::function<void()> arrange;
        int row;  // the grid row of the member edited
    };
    const std::vector<Arrangement> arrangements = {
        {"a row put in before the member",
         [this] {
             select(1, 3, 1, 3);
             w->InsertRow();
         },
         5},
        {"the members sorted",
         [this] {
             grid().setActiveCell(mdlMeiboGrid::ColNo, 2);
             w->SortAZ(1);
         },
         3},
    };
    const std::pair<Edit, const char *> edits[] = {{Edit::Delete, "Delete"}, {Edit::Cut, "cut"}, {Edit::Paste, "paste"}};
    const std::pair<Save, const char *> saves[] = {
        {Save::Overwrite, "上書き保存"}, {Save::As2002, "名前を付けて保存 2002"}, {Save::As2000, "名前を付けて保存 2000"}};
    const QStringList numbers = {u("01036031"), QString(), u("01036035"), u("01036037"), QString()};
    // Every member's name with its number, in the order of the list given.
    const auto held = [](const QList<MeiboRecord> &list) {
        QStringList out;
        for (const MeiboRecord &m : list)
            if (!m.Name[0].isEmpty())
                out << m.Name[0] + u("=") + m.SikakuNo;
        out.sort();
        return out;
    };
    const QStringList own = {u("氏1=01036031"), u("氏2="), u("氏3=01036035"), u("氏4=01036037"), u("氏5=")};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u("roster.qns"));
    for (const Arrangement &a : arrangements) {
        for (const auto &[edit, editName] : edits) {
            for (const auto &[save, saveName] : saves) {
                SCOPED_TRACE(std::string(a.what) + ", " + editName + ", " + saveName);
                mdlInitialize::InitAllData();
                staff(5);
                for (int i = 0; i < 5; ++i)
                    gMeiboList[i].SikakuNo = numbers[i];
                open();
                a.arrange();
                const QString member = cell(mdlMeiboGrid::ColSei, a.row);
                ASSERT_FALSE(cell(ColSikakuNo, a.row).isEmpty()) << member.toStdString();
                grid().clearSelection();
                grid().setActiveCell(ColSikakuNo, a.row);
                if (edit == Edit::Delete) {
                    key(Qt::Key_Delete);
                } else if (edit == Edit::Cut) {
                    key(Qt::Key_X, Qt::ControlModifier, QString(QChar(0x18)));
                } else {
                    QApplication::clipboard()->setText(u("77"));
                    key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                }
                ASSERT_NE(held(gMeiboList), own);
                const bool written = save == Save::Overwrite ? bool(mdlData2007FileIO::SaveDataFile2007(path))
                                     : save == Save::As2002  ? bool(mdlData2002FileIO::SaveDataFile2002(path))
                                                             : bool(mdlDataFileIO::SaveDataFile2000(path));
                ASSERT_TRUE(written);
                ASSERT_TRUE(grid().canUndo());
                key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));
                EXPECT_EQ(held(gMeiboList), own);
                EXPECT_EQ(cell(mdlMeiboGrid::ColSei, a.row), member);
                EXPECT_FALSE(cell(ColSikakuNo, a.row).isEmpty());
                const std::optional<RecordSet> saved = samples::SavedAndReadBack(path);
                ASSERT_TRUE(saved);
                EXPECT_EQ(held(saved->gMeiboList), own);
                w.reset();
            }
        }
    }
}
