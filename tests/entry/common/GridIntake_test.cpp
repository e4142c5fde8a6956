// Text reaching a cell of an entry window's grid, by every way it can arrive, keeps what the cell's
// column takes and its store keeps: what the cell shows is what is stored, and a paste the cell cannot
// take changes nothing.

#include "data/RecordSet.h"
#include "entry/application/GyotaiSheet.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/SikakuTable.h"
#include "entry/application/SinseiKojidaka.h"
#include "entry/application/frmSinsei.h"
#include "entry/common/SampleCompanyWindows.h"
#include "entry/company/EigyoSheets.h"
#include "entry/roster/BetuSheet.h"
#include "entry/roster/HenkouSheet.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "layout/SampleCompany.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/data/SpreadCellTable.h"
#include "support/EventLoopTurns.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// Builds a QString from a UTF-8 literal. Every seed, arrival and typed text goes through it, so
// the Japanese, full-width and zero-width-space literals arrive as the characters written.
QString u(const char *s) { return QString::fromUtf8(s); }

using entrytest::editorsText;
using entrytest::key;
using entrytest::keyOf;
using entrytest::selectEditorsText;

// The ways text reaches a cell.
enum class Way {
    // EditorPaste and Commit are checked against Arrival::edited, CtrlV and PasteCommand against
    // Arrival::atRest, and Typing against no expected value at all.
    CtrlV,         // Ctrl+V on the cell at rest
    PasteCommand,  // the frame's 貼り付け on the cell at rest
    EditorPaste,   // F2, the whole text selected, Ctrl+V, Return
    Commit,        // F2, the whole text selected, an input method's commit, Return
    Typing,        // typed key by key from the cell at rest, Return
};

// Gives the label that run puts in its SCOPED_TRACE, so a failure names the way the text came in.
const char *nameOf(Way way)
{
    switch (way) {
    case Way::CtrlV: return "Ctrl+V at rest";
    case Way::PasteCommand: return "paste command at rest";
    case Way::EditorPaste: return "paste into the editor";
    case Way::Commit: return "commit into the editor";
    case Way::Typing: return "typing";
    }
    // Reached only for a value outside the enum; it also keeps the function from ending without a
    // return.
    return "";
}

// The ways that paste without opening the cell's editor. run uses this to choose between the "no
// value emptied" check and the "editor showed what is stored" check.
bool atRest(Way way) { return way == Way::CtrlV || way == Way::PasteCommand; }

// A document window's grid and what its records make each cell show.
struct Window {
    // Index handed to document() to open the window.
    int document;
    // objectName of the grid, looked up with findChild once the window is open.
    const char *grid;
    // Reads what the cell's record holds as text. values() compares it with what the grid shows.
    std::function<QString(int col, int row)> stored;
    // Writes text into the cell's record. Seeding happens before the window opens, so the grid
    // starts from it.
    std::function<void(int col, int row, const QString &text)> seed;
    bool pasteCommand = true;  // the frame's 貼り付け reaches the grid (様式３-１ and ３-２ offer none)
};

// The row's offset from mdlMeiboGrid::FirstDataRow indexes gMeiboOrder, and that entry indexes
// gMeiboList. So the grid row, not the list position, picks the roster record.
QString rosterText(int col, int row)
{
    return mdlMeiboGrid::CellText(gMeiboList[gMeiboOrder[row - mdlMeiboGrid::FirstDataRow]], col, false);
}

// Sheet row 1 reads gEigyoList[0] through row - 1, and writes go into gRecordSet. Because of that,
// the snapshot run restores covers this window's store.
const Window Eigyo{6, "ssItiran0", [](int col, int row) { return EigyoSheets::Sheet0Text(gEigyoList[row - 1], col); },
                   [](int col, int row, const QString &t) { EigyoSheets::StoreCell(gRecordSet, 0, col, row, t); }};
// Both reader and writer take gSinseiData with the same col and row, so a seed is read back from
// the same place.
const Window Sinsei{0, "ssKojidaka",
                    [](int col, int row) { return SinseiKojidaka::CellText(gSinseiData, col, row); },
                    [](int col, int row, const QString &t) { SinseiKojidaka::StoreCell(gSinseiData, col, row, t); }};
// pasteCommand is false, so run only tries Ctrl+V at rest here and never the frame's paste
// command.
const Window Gyotai{2, "sprKogaisya",
                    [](int col, int row) { return GyotaiSheet::Kogaisya::CellText(gGyotaiData, col, row); },
                    [](int col, int row, const QString &t) { GyotaiSheet::Kogaisya::StoreCell(gGyotaiData, col, row, t); },
                    false};
// Like Gyotai, this window offers no paste command, so only Ctrl+V reaches it at rest.
const Window Sikaku{3, "ssSikaku",
                    [](int col, int row) { return SikakuTable::CellText(gSikakuSyokuinData, col, row); },
                    [](int col, int row, const QString &t) { SikakuTable::StoreCell(gSikakuSyokuinData, col, row, t); },
                    false};
// Reader and writer both pass 0 before col and row, so they address the same part of gJVData.
const Window JV{7, "ssSyokuin",
                [](int col, int row) { return JVSyokuinGrid::CellText(gJVData, 0, col, row); },
                [](int col, int row, const QString &t) { JVSyokuinGrid::StoreCell(gJVData, 0, col, row, t); }};
// Reads and writes gHenkouData through HenkouSheet with the same col and row.
const Window Henkou{8, "ssHenkou", [](int col, int row) { return HenkouSheet::CellText(gHenkouData, col, row); },
                    [](int col, int row, const QString &t) { HenkouSheet::StoreCell(gHenkouData, col, row, t); }};
// Reads and writes gBetuData through BetuSheet with the same col and row.
const Window Betu{9, "sprTourokuData", [](int col, int row) { return BetuSheet::CellText(gBetuData, col, row); },
                  [](int col, int row, const QString &t) { BetuSheet::StoreCell(gBetuData, col, row, t); }};
// The writer maps the row through gMeiboOrder exactly as rosterText does, so seed and stored
// address the same roster entry.
const Window Roster{10, "ssMeibo", rosterText, [](int col, int row, const QString &t) {
                        mdlMeiboGrid::StoreCell(gMeiboList[gMeiboOrder[row - mdlMeiboGrid::FirstDataRow]], col, t);
                    }};

struct Cell {
    // Column first, in the order setActiveCell, text and setText take them.
    int col, row;
};

// A text and what the cells hold after it arrived, their values joined by "|"; nullptr: as they were.
struct Arrival {
    // Put on the clipboard for the paste ways, and sent as the input method's commit string for
    // Commit. Expected values list every cell of the column: "100|0001" means the first cell holds
    // 100 and the second 0001.
    const char *text;
    const char *atRest;  // pasted over the cell at rest
    const char *edited;  // brought into the cell's editor (F2, paste or commit, Return)
};

// A column of a window: its first cell takes the text, the others are where the rest of it may go.
struct Column {
    // Label for SCOPED_TRACE, so a failure names the column.
    const char *kind;
    // Points at one of the Window constants above, which must outlive the column.
    const Window *window;
    // before[i] seeds cells[i], and values() joins the cells in this order.
    std::vector<Cell> cells;
    std::vector<QString> before;  // seeded into the cells' records
    // Each arrival is run by every way the window and column allow.
    std::vector<Arrival> arrivals;
    std::vector<const char *> typed;  // typed key by key: what shows is what is stored
    // The editor's text as the cell's record keeps it (text cells, whose store changes no form):
    // whatever the editor showed at Return is what is stored.
    bool editorIsStored = false;
    // When false, run skips EditorPaste and Commit, leaving only the ways at rest.
    bool hasEditor = true;
    // When false, only Commit is skipped; EditorPaste still runs.
    bool commits = true;  // a commit goes in as a paste by the editor's own rules
};

// Adds to the sample-company fixture the two steps every test here needs: opening a Window's grid,
// and bringing text into one cell.
class GridIntake : public entrytest::SampleCompanyWindows {
protected:
    // Returns nullptr when the document does not open, and also when the form has no grid of that
    // name. Callers stop on either with ASSERT_TRUE.
    platform::SpreadGrid *open(const Window &w)
    {
        QWidget *form = document(w.document);
        if (!form)
            return nullptr;
        // The 申請 form is turned to page 2 before its grid is looked up, as the paste-command test
        // does before giving a grid the keyboard.
        if (auto *sinsei = qobject_cast<frmSinsei *>(form))
            sinsei->ShowPage(2);
        return form->findChild<platform::SpreadGrid *>(QString::fromLatin1(w.grid));
    }

    // Brings the text into the cell by the way; returns what the cell's editor showed at Return.
    QString arrive(Way way, platform::SpreadGrid *grid, Cell at, const QString &text)
    {
        // The grid takes the keyboard first, so the key events sent next reach it.
        grid->setFocus(Qt::OtherFocusReason);
        // Clears any selection left by an earlier run, so what follows acts on the active cell set
        // next.
        grid->clearSelection();
        grid->setActiveCell(at.col, at.row);
        // The clipboard is set for every way, even Commit and Typing, which do not read it. A
        // Ctrl+V that wrongly reached the cell would then show up as a changed value.
        QGuiApplication::clipboard()->setText(text);
        QString shown;
        switch (way) {
        case Way::CtrlV:
            // The key event carries the Control modifier together with a text character, as the
            // key reaching the grid from a keyboard would.
            key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            break;
        case Way::PasteCommand:
            // The frame's command is clicked as a menu would do it, not sent as a key.
            frame->ToolClick(QStringLiteral("IDM_MNUEDITPASTE"));
            // The paste is only finished once the frame's edit timer stops, so the event loop is
            // turned until then. EXPECT_TRUE fails the run if the timer never stops.
            EXPECT_TRUE(testsupport::turnEventLoopUntil([this] { return !frame->TimerEdit()->isActive(); }));
            break;
        case Way::EditorPaste:
        case Way::Commit:
            // F2 must open the cell's editor; EXPECT_TRUE reports a cell that does not.
            key(Qt::Key_F2);
            EXPECT_TRUE(grid->editMode());
            // Selecting the whole text makes the paste or commit replace it, rather than insert
            // into it.
            selectEditorsText();
            if (way == Way::EditorPaste) {
                key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            } else {
                // An input method event with only a commit string, as an input method sends when
                // composition ends. It goes straight to the widget holding the keyboard, which is
                // the cell's editor.
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QApplication::sendEvent(QApplication::focusWidget(), &commit);
            }
            // Read before Return, because after Return the editor has closed and holds nothing to
            // read.
            shown = editorsText();
            key(Qt::Key_Return);
            break;
        case Way::Typing:
            // No F2 here: the first key goes to the cell at rest. keyOf gives each character's key
            // code, and the character itself is the event's text.
            for (QChar c : text)
                key(keyOf(c), QString(c));
            shown = editorsText();
            key(Qt::Key_Return);
            break;
        }
        // Every way must end with the editor closed. If it is still open, the run fails, and
        // Escape closes it so the next run starts from a cell at rest.
        if (grid->editMode()) {
            ADD_FAILURE() << "the cell is still being edited";
            key(Qt::Key_Escape);
        }
        // Stays empty for the ways at rest, which never open the editor.
        return shown;
    }
};

}  // namespace

TEST_F(GridIntake, EveryWayIntoACellStoresWhatItShowsAndAPasteItCannotTakeChangesNothing)
{
    // 77 copies of one character.
    const QString name77 = QString(77, u'変');
    // Kept as UTF-8 byte arrays because Arrival holds const char*. They are declared before
    // columns so their data outlives it.
    const QByteArray name77Utf8 = name77.toUtf8();
    // The first 60 characters: the expected result when the 77 are pasted over 変更前, in both ways.
    const QByteArray name60Utf8 = name77.left(60).toUtf8();
    // Each entry lists kind, window, cells, before, arrivals, typed, then editorIsStored,
    // hasEditor and commits. For example, the first column seeds cell (2,4) with "07". Pasting "5"
    // must store "05" by every way, while "1a" and "x" must leave "07".
    const std::vector<Column> columns = {
        {"digits (様式１ 番号)", &Sinsei, {{2, 4}}, {u("07")},
         {{"5", "05", "05"}, {"1a", nullptr, nullptr}, {"x", nullptr, nullptr}}, {"3", "12"}},
        {"phone (様式４ 電話番号)", &Eigyo, {{7, 1}}, {u("03-1111-2222")},
         {{"TEL 03(3210)9876", nullptr, nullptr}, {"０３－３２１０", "03-3210", "03-3210"}},
         {"06-6666-7777"}, true},
        {"postal upper (様式４ 郵便番号上桁)", &Eigyo, {{4, 1}, {5, 1}}, {u("643"), u("2619")},
         {{"〒100-0001 東京都千代田区千代田1-1", "100|0001", "100|0001"},
          {"〒100-0001 TEL 03-3210-9876", "100|0001", "100|0001"},
          {"1234567890123", nullptr, nullptr},
          {"-", nullptr, nullptr},
          {"ー", nullptr, nullptr},
          {"100-", nullptr, nullptr},
          {"12345-6789", nullptr, nullptr},
          {"123456789012345678", nullptr, nullptr},
          // A row copied from an address list: the code, then the address in the next cell.
          {"100-0001\t東京都千代田区\r\n", "100|0001", "100|0001"},
          {"大阪支店", nullptr, nullptr}},
         {"1000001", "987"}, false, true},
        {"postal lower (様式４ 郵便番号下桁)", &Eigyo, {{5, 1}}, {u("2619")},
         {{"5-3456-7897", nullptr, nullptr}, {"ab12", nullptr, nullptr}, {"27127", nullptr, nullptr},
          {"2024(令和6)年", nullptr, nullptr}},
         {"0001"}, true},
        // A one-line cell takes the first line of a cell copied with its line break, at rest as in its
        // editor.
        {"one-line name (様式４ 名称)", &Eigyo, {{2, 1}}, {u("本店")},
         {{"\"本社\n営業部\"\r", "本社", "本社"}}, {"支店"}, true},
        {"code (様式４ 都道府県市町村コード)", &Eigyo, {{3, 1}}, {u("13101")},
         {{"東京", nullptr, nullptr}, {"271270", nullptr, nullptr}, {"271ab", nullptr, nullptr}},
         {"27100"}, true},
        {"code (職員名簿 有資格1)", &Roster, {{8, 3}}, {u("142")},
         {{"1,234", nullptr, nullptr}, {"ab12", nullptr, nullptr}, {"205", "205", "205"}}, {"17"}},
        {"count (様式５ ①１級)", &JV, {{2, 4}}, {u("16")},
         {{"123456", nullptr, nullptr}, {"3名と4名", nullptr, nullptr}, {"42", "42", "42"}}, {"7"}},
        {"date (職員名簿 生年月日)", &Roster, {{6, 3}, {6, 4}}, {u("S40/01/02"), u("R02/12/20")},
         {{"S47/08/23\r\nfoo\r\n", "S47/08/23|R02/12/20", "S47/08/23|R02/12/20"},
          {"foo", nullptr, nullptr},
          {"S47/8/23", "S47/08/23|R02/12/20", "S47/08/23|R02/12/20"}},
         {"S470823", "bar"}},
        {"date (変更届別表 認定年月日)", &Betu, {{3, 2}}, {u("H04/04/15")},
         {{"2020/02/30", nullptr, nullptr}, {"H5/4/1", "H05/04/01", "H05/04/01"}}, {"H6/7/8", "xyz"}},
        {"permit number (様式３-１ 許可番号下6桁)", &Gyotai, {{4, 2}}, {u("834714")},
         {{"12ab56", nullptr, nullptr}, {"1,234", nullptr, nullptr}, {"123", "000123", "000123"}}, {"77", "a1"}},
        {"money with a note after it (様式１ 完工高)", &Sinsei, {{4, 4}, {7, 4}}, {u("500"), u("0")},
         {{"1,234\t\t\t整備局", "1234|0", "1234|0"}, {"12ab", nullptr, nullptr}}, {"1234"}},
        {"multi-line name (様式１ 部局名)", &Sinsei, {{7, 3}, {7, 4}}, {u("東北"), u("0")},
         {{"関東地方\r\n整備局", "関東地方|0", "関東地方|0"},
          // A line break at the limit: counted as the two characters stored, it fits or it does not.
          {"関東\r\n局", "関東\r\n局|0", "関東\r\n局|0"},
          {"関東地方\r\n局", "関東地方|0", "関東地方|0"},
          {"abcdefghijkl", "abcde|0", "abcde|0"}},
         {"関東地方ab", "北陸"}, true},
        {"change cell (変更届 変更前)", &Henkou, {{2, 1}}, {u("旧商号")},
         {{name77Utf8.constData(), name60Utf8.constData(), name60Utf8.constData()},
          {"一行目\r\n二行目", "一行目\r\n二行目", "一行目\r\n二行目"}},
         {"新しい商号"}, true},
        {"trader code (変更届別表 業者コード)", &Betu, {{4, 2}}, {u("0001")},
         {{"0012345678901234", nullptr, nullptr}, {"00123456789", "00123456789", "00123456789"}},
         {"123456789012345"}, true},
        {"check (様式１ 部局01)", &Sinsei, {{7, 4}}, {u("0")},
         {{"整備局", nullptr, nullptr}, {"×", nullptr, nullptr}, {"1", "1", "1"}}, {}, false, false},
        {"check after a count (様式３-２)", &Sikaku, {{4, 1}, {6, 1}}, {u("3"), u("0")},
         {{"1\t\t×", "1|0", "1|0"}, {"5\t9\tyes", "5|0", "5|0"}, {"2\t\t1", "2|1", "2|1"}}, {}, false, false},
        {"phone with an extension (様式４ 電話番号)", &Eigyo, {{7, 1}}, {u("042-5413-4440")},
         {{"03-1234-5678 内線12", "03-1234-5678", "03-1234-5678"},
          {"03(1234)5678(代)", "03(1234)5678", "03(1234)5678"},
          {"０３－１２３４－５６７８", "03-1234-5678", "03-1234-5678"},
          {"0120-123-456-78901", nullptr, nullptr},
          {"2024-04-01", nullptr, nullptr},
          {"2024(令和6)年", nullptr, nullptr},
          {"0120-123-456", "0120-123-456", "0120-123-456"},
          {"\"03\n1234-5678\"", nullptr, nullptr}},
         {}, true},
        {"a two-line copied cell over the postal code (様式４ 郵便番号上桁)", &Eigyo, {{4, 1}, {5, 1}}, {u("643"), u("2619")},
         {{"\"12\n34\"", nullptr, nullptr}, {"\"100\n0001\"", nullptr, nullptr}}, {}},
        {"fax after a label (様式４ FAX番号)", &Eigyo, {{8, 1}}, {u("")},
         {{"FAX: 03-1234-5678 (代)", nullptr, nullptr}, {"abc-def-ghij", nullptr, nullptr}}, {}},
        {"a two-line copied cell over a code (様式４ 都道府県市町村コード)", &Eigyo, {{3, 1}}, {u("86843")},
         {{"\"A\nB\"", nullptr, nullptr},
          {"\"12\n34\"", nullptr, nullptr},
          {"２７１００", "27100", "27100"},
          {"271\u200B00", nullptr, nullptr},
          {"27100\u200B", "27100", "27100"}},
         {}, true},
        {"postal lower, its own digits or a whole code (様式４ 郵便番号下桁)", &Eigyo, {{5, 1}, {4, 1}}, {u("2619"), u("643")},
         {{"0001", "0001|643", "0001|643"},
          {"1000001", "0001|100", "0001|100"},
          {"〒0001 東京都", "0001|643", "0001|643"},
          {"\"12\n34\"", nullptr, nullptr}},
         {"0001"}},
        {"number one digit too long (様式１ 番号)", &Sinsei, {{2, 5}}, {u("02")},
         {{"123", nullptr, nullptr}, {"１２", "12", "12"}, {"\"1\n2\"", nullptr, nullptr}}, {}},
        {"money in full width (様式１ 完工高)", &Sinsei, {{4, 5}}, {u("1234")},
         {{"２，５００", "2500", "2500"},
          {",", nullptr, nullptr},
          {"12345678901", nullptr, nullptr},
          {"12\u200B34", nullptr, nullptr}},
         {}},
        {"a cell holding a tab over an amount (様式１ 完工高)", &Sinsei, {{6, 4}, {7, 4}}, {u("500"), u("0")},
         {{"\"12\t34\"", nullptr, nullptr}}, {}},
        {"a control character over a bureau name (様式１ 部局名)", &Sinsei, {{8, 3}}, {u("関東")},
         {{"\x01", nullptr, nullptr}, {"北\u200B陸", "北", "北"}}, {}, true},
        {"work-type name in a drop-down (様式１ 工種名)", &Sinsei, {{3, 4}}, {u("一般土木工事")},
         {{"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも", "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ",
           "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"},
          {"\"舗装\n工事\"", "舗装", "舗装"}},
         {}, true},
        {"permit number in full width (様式３-１ 許可番号下6桁)", &Gyotai, {{4, 3}}, {u("834714")},
         {{"１２３４５６", "123456", "123456"}, {"1234567", nullptr, nullptr}, {"\"12\n34\"", nullptr, nullptr}},
         {}},
        {"count in full width (様式３-２ 人数)", &Sikaku, {{4, 1}}, {u("3")},
         {{"１２０", "120", "120"}, {"12345", nullptr, nullptr}, {"\"1\n2\"", nullptr, nullptr}, {"1\u200B2", nullptr, nullptr}},
         {}},
        {"count one digit too long (様式５ ①１級)", &JV, {{3, 4}}, {u("5")},
         {{"123456", nullptr, nullptr},
          {"１２３４５", "12345", "12345"},
          {"\"1\n2\"", nullptr, nullptr},
          {"\"12\t34\"", nullptr, nullptr}},
         {}},
        {"total one digit too long (様式５ 計の合計)", &JV, {{20, 32}}, {u("77")},
         {{"123456789", nullptr, nullptr}, {"1234567", "1234567", "1234567"}}, {}},
        {"checks after a note (職員名簿 備考)", &Roster, {{42, 3}, {43, 3}, {44, 3}, {45, 3}},
         {u("備考"), u("0"), u("0"), u("1")},
         {{"メモ\t×\tなし\t0", "メモ|0|0|0", "メモ|0|0|1"}}, {"メモ2"}, true},
        {"code (職員名簿 有資格2)", &Roster, {{9, 3}, {10, 3}}, {u("205"), u("301")},
         {{"03-1234-5678", nullptr, nullptr},
          {"\"12\n34\"\r", nullptr, nullptr},
          {"1234", nullptr, nullptr},
          {"１２０", "120|301", "120|301"},
          {"1\u200b2", nullptr, nullptr},
          {"\"1\t2\"", nullptr, nullptr},
          {"7\t9", "007|009", "007|301"}},
         {"12"}},
        {"years (職員名簿 経験年数)", &Roster, {{38, 3}}, {u("7")},
         {{"150", nullptr, nullptr}, {"１２", "12", "12"}, {"3年", nullptr, nullptr}, {"99", "99", "99"}}, {"5"}},
        {"staff number (職員名簿 No.)", &Roster, {{1, 3}}, {u("15")},
         {{"12345678901", nullptr, nullptr}, {"１２３", "123", "123"}, {"ＡＢ－７", "AB-7", "AB-7"},
          {"03-1234-5678", nullptr, nullptr}},
         {"16"}, true},
        {"certificate number (職員名簿 資格者証交付番号)", &Roster, {{21, 3}}, {u("第12号")},
         {{"123456789012345678901", nullptr, nullptr}, {"Ａ１２３", "A123", "A123"}, {"\"1\n2\"\r", nullptr, nullptr}},
         {"X9"}, true},
        {"date (職員名簿 採用年月日)", &Roster, {{7, 3}}, {u("H08/04/01")},
         {{"S47/08/23 foo", nullptr, nullptr},
          {"2020/02/30", nullptr, nullptr},
          {"Ｈ１０．４．１", "H10/04/01", "H10/04/01"},
          {"\"R3/2/15\nR4/1/1\"\r", nullptr, nullptr},
          {"R3/2/15\tR4/1/1", "R03/02/15", "R03/02/15"}},
         {"R1/5/1", "bar"}},
        {"licence date (職員名簿 法令による免許 取得年月日)", &Roster, {{27, 3}}, {u("R03/02/15")},
         {{"S47/08/23 foo", nullptr, nullptr}, {"S47/08/23", "S47/08/23", "S47/08/23"}}, {"H2/2/2"}},
        {"one-line name (職員名簿 名)", &Roster, {{3, 3}}, {u("太郎")},
         {{"\"四\n郎\"\r", "四", "四"},
          {"四\r\n郎", "四", "四"},
          {"一二三四五六七八九十十一", "一二三四五六七八九十", "一二三四五六七八九十"},
          {"四\u200b郎", "四", "四"},
          {"四郎\t花子", "四郎", "四郎"}},
         {"次郎"}, true},
        {"free text (職員名簿 経歴)", &Roster, {{36, 3}}, {u("経歴")},
         {{"03-1234-5678 内線12", "03-1234-5678 内線12", "03-1234-5678 内線12"},
          {"\"一行目\n二行目\"\r", "一行目", "一行目"}},
         {"職歴"}, true},
        {"class of work (職員名簿 常勤・非常勤)", &Roster, {{53, 3}}, {u("常勤")},
         {{"非常勤", "非常勤", nullptr}, {"常勤です", nullptr, nullptr}}, {}, false, false},
        {"date (変更届 変更年月日)", &Henkou, {{4, 1}}, {u("H08/04/01")},
         {{"S47/08/23 foo", nullptr, nullptr},
          {"2020/02/30", nullptr, nullptr},
          {"Ｒ３．２．１５", "R03/02/15", "R03/02/15"},
          {"\"R3/2/15\nR4/1/1\"\r", nullptr, nullptr},
          {"123456789012345678901", nullptr, nullptr}},
         {"R1/5/1", "bar"}},
        {"change cell (変更届 変更後)", &Henkou, {{3, 1}}, {u("新商号")},
         {{"03-1234-5678 内線12", "03-1234-5678 内線12", "03-1234-5678 内線12"},
          {"\"本社\n営業部\"\r", "本社\r\n営業部", "本社\r\n営業部"},
          {"本社\u200b営業部", "本社", "本社"}},
         {"支社"}, true},
        {"trader code (変更届別表 業者コード)", &Betu, {{4, 3}}, {u("0001")},
         {{"１２３４５", "12345", "12345"},
          {"03-1234-5678", nullptr, nullptr},
          {"\"12\n34\"\r", nullptr, nullptr},
          {"1\u200b2", nullptr, nullptr}},
         {"98765"}, true},
        {"date (変更届別表 認定年月日)", &Betu, {{3, 3}}, {u("H04/04/15")},
         {{"S47/08/23 foo", nullptr, nullptr}, {"Ｈ５．４．１", "H05/04/01", "H05/04/01"}, {"\"H5/4/1\nH6/1/1\"\r", nullptr, nullptr}},
         {"H6/7/8"}},
        {"one-line name (変更届別表 登録部局名)", &Betu, {{1, 3}}, {u("関東")},
         {{"\"東北\n地方\"\r", "東北", "東北"}, {"東北\u200b地方", "東北", "東北"}}, {"北陸"}, true},
    };
    // Each column seeds its cells, opens its window, runs every arrival and typed text, then
    // closes the windows and restores gRecordSet.
    for (const Column &column : columns) {
        SCOPED_TRACE(column.kind);
        const Window &w = *column.window;
        // Records are seeded before the window opens, so the grid reads them when it fills its
        // cells.
        for (size_t i = 0; i < column.cells.size(); ++i)
            w.seed(column.cells[i].col, column.cells[i].row, column.before[i]);
        // Snapshot taken after seeding. Each run starts again from it.
        const RecordSet seeded = gRecordSet;
        platform::SpreadGrid *grid = open(w);
        ASSERT_TRUE(grid);
        // The cell that receives the text. The other cells only show where the rest of a pasted
        // row may go.
        const Cell first = column.cells.front();
        // Reads the store and the grid for every cell, checks that they agree, and returns the
        // stored values joined by '|'. Cells (4,1) and (5,1) holding 643 and 2619 give "643|2619".
        const auto values = [&] {
            QStringList stored, shown;
            for (const Cell &c : column.cells) {
                stored << w.stored(c.col, c.row);
                shown << grid->text(c.col, c.row);
            }
            EXPECT_EQ(shown, stored) << "what the cells show";
            return stored.join(u'|');
        };
        // What the cells hold before any text arrives. An arrival with nullptr must leave exactly
        // this.
        const QString before = values();
        const auto run = [&](Way way, const QString &text, const char *expected) {
            SCOPED_TRACE(std::string(nameOf(way)) + ": " + text.toStdString());
            // Restores the records and rewrites each grid cell from its store, so no run starts
            // from the previous run's result.
            gRecordSet = seeded;
            for (const Cell &c : column.cells)
                grid->setText(c.col, c.row, w.stored(c.col, c.row));
            const QString editorShowed = arrive(way, grid, first, text);
            const QString after = values();
            // A nullptr expectation means unchanged, except for Typing. Typed text may be stored
            // however the cell takes it; values() has already checked that the cell shows what is
            // stored.
            if (expected) {
                EXPECT_EQ(after, u(expected));
            } else if (way != Way::Typing) {
                EXPECT_EQ(after, before) << "changed by what the cell cannot take";
            }
            // At rest, no cell that held a value may come out empty. Example: "643|2619" becoming
            // "100|0001" passes, while "643|" would fail. value(i) gives an empty string past the
            // end, so a lost cell counts as emptied.
            if (atRest(way)) {
                const QStringList was = before.split(u'|'), is = after.split(u'|');
                for (qsizetype i = 0; i < was.size(); ++i) {
                    EXPECT_FALSE(!was[i].isEmpty() && is.value(i).isEmpty()) << "a value emptied by a paste";
                }
            } else if (column.editorIsStored) {
                EXPECT_EQ(w.stored(first.col, first.row), editorShowed) << "what the editor showed at Return";
            }
        };
        // Each arrival runs Ctrl+V at rest, then the paste command where the window offers it,
        // then the editor paste and the commit where the column allows them.
        for (const Arrival &a : column.arrivals) {
            run(Way::CtrlV, u(a.text), a.atRest);
            if (w.pasteCommand)
                run(Way::PasteCommand, u(a.text), a.atRest);
            if (!column.hasEditor)
                continue;
            run(Way::EditorPaste, u(a.text), a.edited);
            if (column.commits)
                run(Way::Commit, u(a.text), a.edited);
        }
        // Typed texts carry no expected value; the cell's own shown-equals-stored check is what
        // tests them.
        for (const char *typed : column.typed)
            run(Way::Typing, u(typed), nullptr);
        // Closes the windows. Deferred deletes are then sent, so the closed windows are deleted
        // before the next column opens its own.
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Restores the records before the next column seeds its cells.
        gRecordSet = seeded;
    }
}

// A one-line cell may hold line breaks its editor cannot type: a copied cell pasted over it at rest, or
// a record read from a file. Opening its editor and leaving it unchanged stores what it showed.
TEST_F(GridIntake, AnEditLeftUnchangedKeepsTheLineBreaksACellHolds)
{
    // One cell that holds a line break, and the window it is in.
    struct Case {
        const char *kind;
        const Window *window;
        Cell cell;
        const char *text;
    } const cases[] = {
        {"roster 経歴", &Roster, {36, 3}, "一行目\r\n二行目"},
        {"様式４ 名称", &Eigyo, {2, 1}, "本社\r\n営業部"},
        {"様式１ 部局名 (multi-line)", &Sinsei, {7, 3}, "関東\r\n局"},
    };
    // Each case is opened fresh for each way of leaving the editor, so no leave sees the previous
    // one's result.
    for (const Case &c : cases) {
        // Return, Tab and Escape all close the editor. Each one must leave the text with its line
        // breaks untouched. The int cast gives the braced list a single type.
        for (int leave : {int(Qt::Key_Return), int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
            SCOPED_TRACE(std::string(c.kind) + ", leaving by key " + std::to_string(leave));
            // Seeded before the window opens, as if the record had been read from a file.
            c.window->seed(c.cell.col, c.cell.row, u(c.text));
            platform::SpreadGrid *grid = open(*c.window);
            ASSERT_TRUE(grid);
            grid->setFocus(Qt::OtherFocusReason);
            grid->setActiveCell(c.cell.col, c.cell.row);
            // The grid must first show the line breaks, or the test below would prove nothing.
            ASSERT_EQ(grid->text(c.cell.col, c.cell.row), u(c.text));
            key(Qt::Key_F2);
            ASSERT_TRUE(grid->editMode());
            // Leaves the editor without typing anything, so nothing in it has changed.
            key(leave);
            EXPECT_FALSE(grid->editMode());
            // Both the record and the cell must still hold the text with its line break.
            EXPECT_EQ(c.window->stored(c.cell.col, c.cell.row), u(c.text));
            EXPECT_EQ(grid->text(c.cell.col, c.cell.row), u(c.text));
            // Closes the window and lets its deletion happen before the next case opens it again.
            mdlControlform::CloseDocuments(true, 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Every cell of every grid comes back from its own copy exactly as it was, whatever it holds: a tab,
// the character 8 (a line break only in the roster's older copies, never in a cell's own) or another
// control character, read from a file; pasted at rest, and into the cell's editor over its text.
TEST_F(GridIntake, EveryCellComesBackFromItsOwnCopyWhateverItHolds)
{
    // The grids that hold text (the others hold counts).
    const std::pair<const Window *, int> rows[] = {
        {&Eigyo, 1}, {&Sinsei, 3}, {&Gyotai, GyotaiSheet::Kogaisya::FirstRow}, {&Henkou, 1}, {&Betu, 3}, {&Roster, 3},
    };
    // Snapshot restored after each held text, so one text's seeds do not carry into the next.
    const RecordSet seeded = gRecordSet;
    for (const auto &[window, row] : rows) {
        // The "\x01" and "b" literals are split so the hex escape ends at 01 instead of swallowing
        // b as a further hex digit.
        for (const char *held : {"a\tb", "a\bb", "a\x01" "b"}) {
            SCOPED_TRACE(std::string(window->grid) + " holding " + QString(u(held)).toStdString());
            // The cells of the row whose records hold the text.
            std::vector<int> cols;
            // Seeds each column of the row in turn. It keeps only the columns whose store reads
            // the text back unchanged, since columns that reformat or drop it cannot show a round
            // trip.
            for (int col = 1; col <= 64; ++col) {
                window->seed(col, row, u(held));
                if (window->stored(col, row) == u(held))
                    cols.push_back(col);
            }
            platform::SpreadGrid *grid = open(*window);
            ASSERT_TRUE(grid);
            // At least one column of each grid must hold each text, or the grid was not tested at
            // all.
            EXPECT_FALSE(cols.empty());
            for (int col : cols) {
                // A column the store accepts may lie past the grid's last column; such a cell
                // cannot be reached, so it is skipped.
                if (col > grid->maxCols())
                    continue;
                SCOPED_TRACE(col);
                grid->setFocus(Qt::OtherFocusReason);
                grid->clearSelection();
                grid->setActiveCell(col, row);
                ASSERT_EQ(grid->text(col, row), u(held));
                // Copy, then paste back onto the same cell at rest. processEvents lets any posted
                // work of the paste finish before the checks.
                key(Qt::Key_C, QString(QChar(0x03)), Qt::ControlModifier);
                key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
                QCoreApplication::processEvents();
                EXPECT_EQ(window->stored(col, row), u(held));
                EXPECT_EQ(grid->text(col, row), u(held));
                // And pasted into the cell's editor over all of its text.
                key(Qt::Key_F2);
                // A cell without an editor has already been checked at rest, so it moves on.
                if (!grid->editMode())
                    continue;
                // The whole editor text is replaced by the cell's own copy, then Return stores it.
                selectEditorsText();
                key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
                key(Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_FALSE(grid->editMode());
                EXPECT_EQ(window->stored(col, row), u(held)) << "pasted into the editor";
                EXPECT_EQ(grid->text(col, row), u(held)) << "pasted into the editor";
            }
            // Closes the window before the next held text seeds the same row.
            mdlControlform::CloseDocuments(true, 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Undoes the seeds, so the next text and grid start from the same records.
            gRecordSet = seeded;
        }
    }
}
