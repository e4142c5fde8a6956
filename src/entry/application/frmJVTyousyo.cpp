/*
 * Builds and runs the entry window of a four-sheet form: a top strip with the import button, the
 * title and the option box, above two SpreadGrids of which only one is shown at a time. A toolbar
 * key reaches PageButton, which calls SelectSheet. SelectSheet commits both EntryGrids, hides both
 * grids, sets m_sheet (1-4) and has ShowSheet write that sheet's headers and gJVData values into
 * the right grid. Edited cells come back through ssSyokuin_Change or ssKeiei_Change, which store
 * into gJVData inside a DataChangeScope and redraw the sheet; the Showing guard keeps those
 * redraws from being taken as edits. The option box and the import button recompute every total
 * through JVTotals.
 */
#include "entry/application/frmJVTyousyo.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/application/JVKeieiGrid.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/JVTotals.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/StripPage.h"
#include "entry/common/TitleBox.h"
#include "platform/Prompts.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using platform::SpreadGrid;
using platform::grid::Block;
using platform::grid::BorderBottom;
using platform::grid::BorderRight;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

namespace {

// Passed to DocumentForm; steerKeieiKey opens the window of documentIndex() + 1 as the next
// document.
constexpr int DocumentIndex = 7;
// Height of the top strip in twips, the least the strip may be; topPlaces centres the title within
// it.
constexpr int TopHeight = 675;
constexpr int MinGrid = 500;
// The title never starts left of this many twips, however narrow the strip.
constexpr int TitleMinLeft = 2550;
// Opaque ARGB colours: the darker edge marks group boundaries, the lighter line divides cells, the
// dark grey fills cells the sheet does not use.
constexpr QRgb EdgeColor = 0xFF404040;
constexpr QRgb LineColor = 0xFF808080;
constexpr QRgb DarkGrey = 0xFF808080;

// Twips to pixels, through PaperPage, so every layout value here can be written in twips.
int px(double twips) { return PaperPage::px(twips); }

// True when Shift, Ctrl or Alt is held; SteerKey is told only that some modifier is down, not
// which one.
bool modified(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// Sets the right and/or bottom border of every cell in the block to one colour; only the sides
// asked for are touched.
void borders(SpreadGrid *g, const Block &b, bool right, bool bottom, QRgb color)
{
    g->changeFormat(b, [=](CellFormat &f) {
        if (right)
            f.borders[BorderRight] = {true, color};
        if (bottom)
            f.borders[BorderBottom] = {true, color};
    });
}

}  // namespace

frmJVTyousyo::frmJVTyousyo(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    // The strip must exist before buildTop, which puts its controls on page->strip().
    page = new StripPage(TopHeight, MinGrid, this);
    page->setObjectName(QStringLiteral("pageJV"));
    buildTop();
    ssSyokuin = new SpreadGrid;
    ssSyokuin->setObjectName(QStringLiteral("ssSyokuin"));
    ssKeiei = new SpreadGrid;
    ssKeiei->setObjectName(QStringLiteral("ssKeiei"));
    page->addGrid(ssSyokuin);
    page->addGrid(ssKeiei);
    AddGridPage(page);

    InitToolbar();
    InitSyokuinSpread();
    InitKeieiSpread();

    // Rules of the staff grid; the management grid copies most of them below.
    EntryGrid::Rules staff;
    staff.enterable = [](int col, int row) { return JVSyokuinGrid::Enterable(col, row); };
    // The input method is off in every cell, since both grids hold numbers only.
    staff.imeMode = [](int, int) { return int(mdlIMEMode::ImeDisable); };
    // Numbers are typed (or pasted into a cell's editor) as plain digits in both grids.
    staff.accepts = [](int, int, QChar c) { return EntryGrid::IsDigit(c); };
    // Typing stops at the column's length, as a paste into a cell's editor or over cells does.
    staff.typingLimit = [](int col, int) { return JVSyokuinGrid::MaxLength(col); };
    // A pasted text that is no number would empty its cell: the cell keeps its count.
    staff.takes = [](int, int, const QString &text) { return JVSyokuinGrid::Takes(text); };
    // Returns true when the key was handled here, false to let the grid handle it.
    staff.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerStaffKey(key, modifiers, col, row);
    };
    // The grids leave the tools and the status bar alone: the activation turns the edit tools on.
    staff.toolRule = EntryGrid::ToolRule::Untouched;
    // m_sheet is 1-based, so m_sheet - 1 is the 0-3 sheet index that ShowSheetData takes.
    staff.showRecords = [this] { ShowSheetData(m_sheet - 1); };
    m_staffGrid = new EntryGrid(this, ssSyokuin, staff);
    AddGrid(m_staffGrid);
    // The management grid shares the IME, digit, tool and redraw rules; its limits come from the
    // Integer cells with their intMax that InitKeieiSpread sets.
    EntryGrid::Rules keiei;
    keiei.enterable = [](int col, int row) { return JVKeieiGrid::Enterable(col, row); };
    keiei.imeMode = staff.imeMode;
    keiei.accepts = staff.accepts;
    keiei.toolRule = staff.toolRule;
    keiei.showRecords = staff.showRecords;
    keiei.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerKeieiKey(key, modifiers, col, row);
    };
    m_keieiGrid = new EntryGrid(this, ssKeiei, keiei);
    AddGrid(m_keieiGrid);
    connect(ssSyokuin, &SpreadGrid::cellChanged, this, &frmJVTyousyo::ssSyokuin_Change);
    connect(ssKeiei, &SpreadGrid::cellChanged, this, &frmJVTyousyo::ssKeiei_Change);

    connect(chkUseAsKei, &QCheckBox::clicked, this, &frmJVTyousyo::chkUseAsKei_Click);
    connect(cmdOpenKeiFile, &QPushButton::clicked, this, &frmJVTyousyo::cmdOpenKeiFile_Click);

    // The strip grows when topPlaces moves the option box to a second row.
    page->stripHeightFor = [this](int width) { return topPlaces(width).height; };
    page->arrangeStrip = [this] { arrangeTop(); };
    SetStatusKeptOnClose(true);
    // Sheet 1 (技職(1)) is in view at the start, matching m_sheet's first value, so the management
    // grid starts hidden.
    ssKeiei->hide();
    ShowPageWidget(page);
}

frmJVTyousyo::~frmJVTyousyo() = default;

// ----------------------------------------------------------------------------------- building

void frmJVTyousyo::InitToolbar()
{
    BuildToolbar({{sheetKey(0), QStringLiteral("技職(1)"), QStringLiteral("技術職員数(1)入力画面を表示します"),
                   QStringLiteral("gisyoku1")},
                  {sheetKey(1), QStringLiteral("技職(2)"), QStringLiteral("技術職員数(2)入力画面を表示します"),
                   QStringLiteral("gisyoku2")},
                  {},
                  {sheetKey(2), QStringLiteral("経状(1)"), QStringLiteral("経営状況等(1)入力画面を表示します"),
                   QStringLiteral("jokyo1")},
                  {sheetKey(3), QStringLiteral("経状(2)"), QStringLiteral("経営状況等(2)入力画面を表示します"),
                   QStringLiteral("jokyo2")}});
    // The four sheet keys that act as page buttons, in sheet order.
    SetPageKeys({sheetKey(0), sheetKey(1), sheetKey(2), sheetKey(3)});
}

// Maps 0-3 to the toolbar keys; any other n gives an empty string.
QString frmJVTyousyo::sheetKey(int n)
{
    static const char *keys[4] = {"gishk1", "gishk2", "keijo1", "keijo2"};
    return n >= 0 && n < 4 ? QString::fromLatin1(keys[n]) : QString();
}

void frmJVTyousyo::buildTop()
{
    QWidget *top = page->strip();
    cmdOpenKeiFile = new QPushButton(QStringLiteral("Brambelファイルからデータ参照(&R)"), top);
    cmdOpenKeiFile->setObjectName(QStringLiteral("cmdOpenKeiFile"));
    // The button is at least 2300 twips wide, wider if its text needs more.
    cmdOpenKeiFile->setGeometry(px(120), px(128), std::max(px(2300), cmdOpenKeiFile->sizeHint().width()), px(420));

    lblTitle = new TitleBox(QStringLiteral("共同企業体等調書"), top);
    lblTitle->fitText(570, 120);

    chkUseAsKei = new QCheckBox(QStringLiteral("「⑥or計」の欄を「計」として使用する"), top);
    chkUseAsKei->setObjectName(QStringLiteral("chkUseAsKei"));
    // Checked by default; FirstActivate then sets it from the record.
    chkUseAsKei->setChecked(true);
    chkUseAsKei->adjustSize();
    lblUseAsKei = new QLabel(QStringLiteral("２枚目（その２）の用紙を使用しない場合"), top);
    lblUseAsKei->setObjectName(QStringLiteral("lblUseAsKei"));
    lblUseAsKei->adjustSize();
}

// The title is centred on the strip, but it is pushed right to stay at least TitleMinLeft and 130
// twips past the button's right edge. For example, with a 1000 px strip and a 300 px box, the
// centred left is 350. The larger of the other two limits wins if it is greater than 350.
frmJVTyousyo::TopPlaces frmJVTyousyo::topPlaces(int stripWidth) const
{
    TopPlaces places;
    const QSize box = lblTitle->boxGeometry().size();
    const int left = std::max({(stripWidth - box.width()) / 2, px(TitleMinLeft),
                               cmdOpenKeiFile->geometry().right() + 1 + px(130)});
    // Vertically centred in the TopHeight band, raised by 75 twips.
    places.title = QPoint(left, (px(TopHeight) - box.height() - px(75)) / 2);
    places.option = QPoint(left + box.width() + px(300), px(60));
    // Room the option needs: the checkbox itself or the note, which is indented 390 twips,
    // whichever is wider.
    const int optionWidth = std::max(chkUseAsKei->width(), px(390) + lblUseAsKei->width());
    // Where the title leaves no room for the option box and its note beside it, they take a second
    // row under the button rather than run past the window's edge.
    if (places.option.x() + optionWidth > stripWidth - cmdOpenKeiFile->x())
        places.option = QPoint(cmdOpenKeiFile->x(), px(TopHeight));
    // The note sits under the checkbox, indented 390 twips and 15 twips lower.
    places.note = QPoint(places.option.x() + px(390), places.option.y() + chkUseAsKei->height() + px(15));
    // Never lower than TopHeight; when the option has moved to the second row, the note's bottom
    // plus 60 twips sets the height.
    places.height = std::max(px(TopHeight), places.note.y() + lblUseAsKei->height() + px(60));
    return places;
}

// Called by the page through arrangeStrip whenever the strip is laid out; it applies topPlaces to
// the strip's current width.
void frmJVTyousyo::arrangeTop()
{
    const TopPlaces places = topPlaces(page->strip()->width());
    lblTitle->move(places.title);
    chkUseAsKei->move(places.option);
    lblUseAsKei->move(places.note);
}

void frmJVTyousyo::InitSyokuinSpread()
{
    using namespace JVSyokuinGrid;
    SpreadGrid *g = ssSyokuin;
    // Redraw stays off while the many format calls run and is turned back on at the end.
    g->setRedraw(false);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSizeF(9);
    g->setFont(f);
    g->setColHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setShape(Cols, Rows);
    // Enter moves the cursor down a column, so one member's counts are typed work type after work
    // type.
    g->setEnterAction(SpreadGrid::EnterAction::Down);
    g->setInputMethodOn(false);
    g->setDefaultRowHeight(240);
    g->setColWidth(LabelCol, 2100);
    for (int c = FirstValueCol; c <= Cols; ++c)
        g->setColWidth(c, 800);
    for (int r = 1; r <= Rows; ++r)
        g->setRowHeight(r, 240);

    // Fixed cells take the button face colour of the palette, so they read as headings.
    const QRgb face = palette().color(QPalette::Button).rgb();
    auto fixed = [&](const Block &b, HAlign align) {
        g->changeFormat(b, [=](CellFormat &c) {
            c.kind = CellKind::Static;
            c.locked = true;
            c.backColor = face;
            c.hAlign = align;
        });
    };
    // Every row from 1 down to MemberRow is heading, across all columns.
    fixed({1, 1, Cols, MemberRow}, HAlign::Center);
    fixed({LabelCol, FirstWorkRow, LabelCol, LastWorkRow}, HAlign::Left);
    fixed({LabelCol, KeiRow, LabelCol, KeiRow}, HAlign::Center);
    // Value cells, the KeiRow total included, are right-aligned text cells; the digit and length
    // rules come from the EntryGrid rules in the constructor.
    for (int c = FirstValueCol; c <= Cols; ++c) {
        g->changeFormat({c, FirstWorkRow, c, KeiRow}, [c](CellFormat &f) {
            f.kind = CellKind::Text;
            f.hAlign = HAlign::Right;
        });
    }
    // The heading over the value columns, the groups of １級, ２級, その他, 合計 and ※評点, and the
    // cells.
    borders(g, {FirstValueCol, FirstWorkRow, Cols, KeiRow}, true, true, LineColor);
    borders(g, {FirstValueCol, 1, Cols, 1}, false, true, EdgeColor);
    borders(g, {FirstValueCol, MemberRow, Cols, MemberRow}, false, true, EdgeColor);
    // The bottom line of row 2 runs only up to column 19.
    borders(g, {FirstValueCol, 2, 19, 2}, false, true, LineColor);
    // Darker right edges after the label column and at columns 7, 13, 19, GokeiCol and HyotenCol
    // separate the groups named above.
    for (int c : {LabelCol, 7, 13, 19, GokeiCol, HyotenCol})
        borders(g, {c, 1, c, KeiRow}, true, false, EdgeColor);
    // Inside each group the member row gets light dividers; columns 7, 13 and 19 are skipped
    // because they already have the dark edge.
    for (int c = FirstValueCol; c <= 19; ++c)
        if (c != 7 && c != 13 && c != 19)
            borders(g, {c, MemberRow, c, MemberRow}, true, false, LineColor);
    borders(g, {LabelCol, 1, LabelCol, Rows}, false, true, LineColor);
    borders(g, {1, LastWorkRow, Cols, LastWorkRow}, false, true, EdgeColor);
    g->setProtected(true);

    // Headings of sheet 0 (side 0); ShowSheet rewrites the member row for the side in view.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (r < FirstWorkRow || c == LabelCol)
                g->setText(c, r, HeaderText(c, r, 0));
    // Freezing keeps the headings and the work-type labels in view while scrolling.
    g->setFrozenRows(MemberRow);
    g->setFrozenCols(LabelCol);
    g->setActiveCell(FirstValueCol, FirstWorkRow);
    g->setRedraw(true);
}

void frmJVTyousyo::InitKeieiSpread()
{
    using namespace JVKeieiGrid;
    SpreadGrid *g = ssKeiei;
    g->setRedraw(false);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSizeF(9);
    g->setFont(f);
    g->setRowHeaderVisible(false);
    // The column header row (row 0) is shown but left blank by the grid; setText fills it with the
    // ColumnHeader texts below.
    g->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setShape(Cols, Rows);
    g->setEnterAction(SpreadGrid::EnterAction::Down);
    g->setInputMethodOn(false);
    g->setColWidth(LabelCol, 1800);
    for (int c = FirstMemberCol; c <= LastMemberCol; ++c)
        g->setColWidth(c, 1200);
    // Columns 8 to GokeiCol are narrow; the ※評点 text is read across columns 8 and 9.
    for (int c = 8; c <= GokeiCol; ++c)
        g->setColWidth(c, 650);
    g->setColWidth(HyotenCol, 1200);
    for (int r = 1; r <= 4; ++r)
        g->setRowHeight(r, 240);
    // A thin dark row separates the 4-row table from the amount rows.
    g->setRowHeight(SeparatorRow, 100);
    g->setRowHeight(AmountCaptionRow, 420);
    g->setRowHeight(AmountRow, 400);

    const QRgb face = palette().color(QPalette::Button).rgb();
    // Everything is fixed text first; the value cells then take their numbers.
    g->changeFormat({-1, -1, -1, -1}, [](CellFormat &c) {
        c.kind = CellKind::Static;
        c.locked = true;
        c.hAlign = HAlign::Center;
        c.wrap = true;
    });
    // Rows 3-4 of the narrow columns take the face colour as headings.
    g->changeFormat({8, 3, GokeiCol, 4}, [face](CellFormat &c) { c.backColor = face; });
    // "※評　　　点" reads across its two narrow cells.
    g->changeFormat({8, 3, 9, 4}, [](CellFormat &c) {
        c.wrap = false;
        c.hAlign = HAlign::Right;
    });
    g->changeFormat({GokeiCol, 1, HyotenCol, 1}, [face](CellFormat &c) { c.backColor = face; });
    g->changeFormat({1, SeparatorRow, Cols, SeparatorRow}, [](CellFormat &c) { c.backColor = DarkGrey; });
    // The amount rows are dark grey from the first member column on, except where a value cell
    // below sets its own format.
    g->changeFormat({FirstMemberCol, AmountCaptionRow, Cols, AmountRow}, [](CellFormat &c) { c.backColor = DarkGrey; });
    // Each value cell becomes an unlocked Integer cell from 0 to MaxValue, with thousands
    // separators where Grouped says so.
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Cols; ++c) {
            if (!IsValueCell(c, r))
                continue;
            const qint64 max = MaxValue(c, r);
            const bool grouped = Grouped(c, r);
            g->changeFormat({c, r, c, r}, [=](CellFormat &f) {
                f.kind = CellKind::Integer;
                f.locked = false;
                f.intMin = 0;
                f.intMax = max;
                f.thousands = grouped;
                f.hAlign = HAlign::Right;
                f.wrap = false;
            });
        }
    }
    // Light lines on all cells of rows 1-4, then darker edges after the label column, after the
    // last member column, after column 9 and under row 4.
    borders(g, {1, 1, Cols, 4}, true, true, LineColor);
    borders(g, {LabelCol, 1, LabelCol, 4}, true, false, EdgeColor);
    borders(g, {LastMemberCol, 1, LastMemberCol, 4}, true, false, EdgeColor);
    borders(g, {9, 1, 9, 4}, true, false, EdgeColor);
    borders(g, {1, 4, Cols, 4}, false, true, EdgeColor);
    borders(g, {LabelCol, AmountCaptionRow, LabelCol, AmountRow}, true, true, EdgeColor);
    g->setProtected(true);

    // Column headers of side 0; ShowSheet replaces the member columns' headers per side.
    for (int c = 1; c <= Cols; ++c)
        g->setText(c, 0, ColumnHeader(c, 0));
    // Only cells with a non-empty label text are written, so the value cells are left for
    // ShowSheetData.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (!LabelText(c, r).isEmpty())
                g->setText(c, r, LabelText(c, r));
    g->setActiveCell(FirstMemberCol, 1);
    g->setRedraw(true);
}

// -------------------------------------------------------------------------------------- sheets

void frmJVTyousyo::PageButton(const QString &key)
{
    // Finds the sheet whose key was pressed; any other key is ignored.
    int n = -1;
    for (int i = 0; i < 4; ++i)
        if (key == sheetKey(i))
            n = i;
    if (n < 0)
        return;
    // All four buttons are enabled again, then the pressed one is disabled, so the sheet in view
    // cannot be chosen again.
    for (int i = 0; i < 4; ++i)
        Button(sheetKey(i))->setEnabled(true);
    SelectSheet(n);
    Button(key)->setEnabled(false);
    // The option box applies only to the first sheet of each pair (sheets 0 and 2), so it is
    // disabled on sheets 1 and 3.
    const bool first = n == 0 || n == 2;
    chkUseAsKei->setEnabled(first);
    lblUseAsKei->setEnabled(first);
}

void frmJVTyousyo::SelectSheet(int n)
{
    if (n < 0 || n > 3)
        return;
    // Both grids are committed while m_sheet still names the old sheet, because the change
    // handlers pick the record from m_sheet.
    m_staffGrid->Commit();
    m_keieiGrid->Commit();
    ssSyokuin->hide();
    ssKeiei->hide();
    // m_sheet is 1-based: n = 2 gives m_sheet 3, the first management sheet.
    m_sheet = n + 1;
    ShowSheet(n);
}

void frmJVTyousyo::ShowSheet(int n)
{
    if (n < 0 || n > 3)
        return;
    // Side of the pair: 0 for sheets 0 and 2, 1 for sheets 1 and 3. For example, n = 3 gives s = 1
    // in the management grid.
    const int s = n % 2;
    SpreadGrid *grid = n >= 2 ? ssKeiei : ssSyokuin;
    EntryGrid *rules = n >= 2 ? m_keieiGrid : m_staffGrid;
    if (n >= 2) {
        for (int c = JVKeieiGrid::FirstMemberCol; c <= JVKeieiGrid::LastMemberCol; ++c)
            ssKeiei->setText(c, 0, JVKeieiGrid::ColumnHeader(c, s));
    } else {
        // Only the member heading cells up to column 19 change with the side; the total and score
        // columns keep their text.
        for (int c = JVSyokuinGrid::FirstValueCol; c <= 19; ++c)
            ssSyokuin->setText(c, JVSyokuinGrid::MemberRow, JVSyokuinGrid::HeaderText(c, JVSyokuinGrid::MemberRow, s));
    }
    grid->show();
    grid->raise();
    grid->setFocus(Qt::OtherFocusReason);
    if (n >= 2)
        rules->MoveTo(JVKeieiGrid::FirstMemberCol, 1);
    else
        rules->MoveTo(JVSyokuinGrid::FirstValueCol, JVSyokuinGrid::FirstWorkRow);
    ShowSheetData(n);
}

void frmJVTyousyo::ShowSheetData(int n)
{
    const int s = n % 2;
    // While the guard lives, showing() is true, so the cellChanged that setText raises is not
    // stored back.
    Showing guard(this);
    if (n >= 2) {
        ssKeiei->setRedraw(false);
        // Only value cells are written; the label and heading cells keep their text.
        for (int r = 1; r <= JVKeieiGrid::Rows; ++r)
            for (int c = 1; c <= JVKeieiGrid::Cols; ++c)
                if (JVKeieiGrid::IsValueCell(c, r))
                    ssKeiei->setText(c, r, JVKeieiGrid::CellText(gJVData, s, c, r));
        ssKeiei->setRedraw(true);
        return;
    }
    ssSyokuin->setRedraw(false);
    // Every value cell from the first work row through the KeiRow total is rewritten, totals
    // included.
    for (int r = JVSyokuinGrid::FirstWorkRow; r <= JVSyokuinGrid::KeiRow; ++r)
        for (int c = JVSyokuinGrid::FirstValueCol; c <= JVSyokuinGrid::Cols; ++c)
            ssSyokuin->setText(c, r, JVSyokuinGrid::CellText(gJVData, s, c, r));
    ssSyokuin->setRedraw(true);
}

void frmJVTyousyo::RecalcTotals()
{
    Hourglass wait;
    // The scope covers the whole recalculation, so the totals it changes mark the data as one
    // change.
    DataChangeScope scope;
    JVTotals::RecalcTotals(gJVData);
    ShowSheetData(m_sheet - 1);
}

// ------------------------------------------------------------------------------------ changes

void frmJVTyousyo::ssSyokuin_Change(int col, int row)
{
    // Ignored during a redraw and when a management sheet (3 or 4) is in view; m_sheet - 1 is then
    // 0 or 1, the side to store.
    if (showing() || m_sheet > 2)
        return;
    // A pasted cell may hold what it held before: only a changed record marks the data.
    DataChangeScope changes;
    if (!JVSyokuinGrid::StoreCell(gJVData, m_sheet - 1, col, row, ssSyokuin->text(col, row)).stored)
        return;
    // The sheet shows what was stored and every total; the cursor stays where the user left it.
    ShowSheetData(m_sheet - 1);
}

void frmJVTyousyo::ssKeiei_Change(int col, int row)
{
    // Only on management sheets; m_sheet - 3 maps sheets 3 and 4 to sides 0 and 1.
    if (showing() || m_sheet < 3)
        return;
    DataChangeScope changes;
    if (!JVKeieiGrid::StoreCell(gJVData, m_sheet - 3, col, row, ssKeiei->text(col, row)))
        return;
    ShowSheetData(m_sheet - 1);
}

// SteerKey decides the move from the key, the modifier flag, the side and the cell; None returns
// false, so the grid handles the key its usual way.
bool frmJVTyousyo::steerStaffKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    using namespace JVSyokuinGrid;
    const Steer steer = SteerKey(key, modified(modifiers), m_sheet - 1, col, row);
    switch (steer.action) {
    case KeyAction::MoveTo:
        m_staffGrid->MoveTo(steer.col, steer.row);
        return true;
    case KeyAction::Stay:
        return true;
    case KeyAction::Sheet:
        // Switching sheets goes through the toolbar click, so the buttons and the option box
        // change exactly as for a click.
        tlb_ButtonClick(sheetKey(steer.sheet));
        return true;
    case KeyAction::None:
        break;
    }
    return false;
}

bool frmJVTyousyo::steerKeieiKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    using namespace JVKeieiGrid;
    const Steer steer = SteerKey(key, modified(modifiers), m_sheet - 3, col, row);
    switch (steer.action) {
    case KeyAction::MoveTo:
        m_keieiGrid->MoveTo(steer.col, steer.row);
        return true;
    case KeyAction::Sheet:
        tlb_ButtonClick(sheetKey(steer.sheet));
        return true;
    case KeyAction::NextDocument:
        // Leaving the last management cell forward opens the next document's window.
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
        return true;
    case KeyAction::None:
        break;
    }
    return false;
}

// The || stops at the first grid that reports it carried out the command.
bool frmJVTyousyo::fncCopy() { return m_staffGrid->Copy() || m_keieiGrid->Copy(); }
bool frmJVTyousyo::fncCut() { return m_staffGrid->Cut() || m_keieiGrid->Cut(); }
bool frmJVTyousyo::fncPaste() { return m_staffGrid->Paste() || m_keieiGrid->Paste(); }
bool frmJVTyousyo::fncDelete() { return m_staffGrid->Delete() || m_keieiGrid->Delete(); }

// ----------------------------------------------------------------------- option and import

void frmJVTyousyo::chkUseAsKei_Click()
{
    if (m_optionGuard)
        return;
    const int answer = platform::MsgBox(QStringLiteral("「⑥or計」と合計に入力されている値が失われます。よろしいですか？ "),
                                        platform::vbYesNo + platform::vbExclamation, QStringLiteral("設定変更"));
    // On No the box is set back to its state before the click, under the guard.
    if (answer != platform::vbYes) {
        m_optionGuard = true;
        chkUseAsKei->setChecked(!chkUseAsKei->isChecked());
        m_optionGuard = false;
        return;
    }
    Hourglass wait;
    // The new option is stored, the values it affects are cleared and every total is recomputed
    // before the sheet is redrawn.
    JVTotals::SetOption(gJVData, chkUseAsKei->isChecked());
    JVTotals::ClearForOptionChange(gJVData);
    RecalcTotals();
}

void frmJVTyousyo::cmdOpenKeiFile_Click()
{
    // The import leaves this window open; the imported member values are then shown with fresh
    // totals, member ⑥ kept.
    frameCommands::import().mnuFileLoadQdt_Click(false);
    // With sheet 2 in view, RecalcTotals redraws the management grid. The last click then shows
    // sheet 0 with its recomputed values.
    tlb_ButtonClick(sheetKey(0));
    tlb_ButtonClick(sheetKey(2));
    RecalcTotals();
    tlb_ButtonClick(sheetKey(0));
}

// ------------------------------------------------------------------------------- life cycle

void frmJVTyousyo::ReShow()
{
    // The records are not shown again at a later activation; the edit tools are on.
    basMenuStatus::EnableEditTools(true);
}

void frmJVTyousyo::FirstActivate()
{
    // Each click draws one grid with its record; sheet 0 is clicked last so the window opens on
    // it.
    tlb_ButtonClick(sheetKey(2));
    tlb_ButtonClick(sheetKey(0));
    m_optionGuard = true;
    // Set under the guard so that setting the box from the record is not taken for a user click.
    chkUseAsKei->setChecked(JVTotals::OptionOn(gJVData));
    m_optionGuard = false;
    tlb_ButtonClick(sheetKey(0));
}

// The option box's state goes back into the record as the window closes.
void frmJVTyousyo::Form_Unload()
{
    // A cell being edited was stored as the window began to close; the active cell is not stored
    // again, since a total it shows may be more than the cell takes from the user.
    JVTotals::SetOption(gJVData, chkUseAsKei->isChecked());
}
