/*
 * Builds the entry window for the qualified-staff breakdown. A banner strip holds a centred title
 * and a red note, and below it sits one SpreadGrid whose shape, formats and borders come from
 * SikakuTable. The grid is wrapped in an EntryGrid whose rules (which cells take input, hints,
 * keys, refill) also come from SikakuTable. Each changed cell goes through StoreCell into
 * gSikakuSyokuinData, and the cell texts it returns are written back to the grid. ShowSikakuData
 * fills every cell from the record, and keyDown lets SteerKey decide moves and the jump to the
 * next document.
 */
#include "entry/application/frmSikakuSyokuin.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/application/SikakuTable.h"
#include "entry/common/StripPage.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/TitleBox.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QLabel>

using namespace SikakuTable;
using platform::GridKey;
using platform::SpreadGrid;
using platform::grid::BorderBottom;
using platform::grid::BorderLeft;
using platform::grid::BorderRight;
using platform::grid::BorderTop;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

namespace {

constexpr int DocumentIndex = 3;
// The smallest height left to the grid, in twips.
constexpr int MinGridTwips = 100;
// Height of the banner strip that holds the title and note; it is passed to StripPage together
// with MinGridTwips.
constexpr int BannerTwips = 700;
// The title box's size in twips; arrangeBanner converts both with PaperPage::px and centres the
// box in the strip.
constexpr int TitleWidthTwips = 3600;
constexpr int TitleHeightTwips = 480;
// Distance from the title box's left edge to where its text begins. It is used to find the text's
// right end, so the note can follow the text rather than the box.
constexpr int TitleTextIndentTwips = 525;
// Space between the title and the note, in twips.
constexpr int NoteGapTwips = 110;
constexpr QRgb DarkGrey = 0xFF404040;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

}  // namespace

// The page is built first, then InitSpread shapes the grid, then the EntryGrid wraps it.
// ShowSikakuData runs only after cellChanged is connected, so its writes reach ssSikaku_Change,
// which skips them while showing() holds.
frmSikakuSyokuin::frmSikakuSyokuin(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    picPage = new StripPage(BannerTwips, MinGridTwips);
    picPage->setObjectName(QStringLiteral("picPage"));
    lblTitle = new TitleBox(QStringLiteral("有資格技術職員内訳"), picPage->strip());
    lblNote = new QLabel(QStringLiteral("※国交省書式のみ入力"), picPage->strip());
    lblNote->setObjectName(QStringLiteral("lblNote"));
    QFont note(QStringLiteral("IPAPGothic"));
    note.setPointSizeF(9.75);
    note.setBold(true);
    lblNote->setFont(note);
    lblNote->setStyleSheet(QStringLiteral("color: #ff0000"));
    // StripPage calls this hook to lay out the strip's children, so the title and note follow the
    // strip's size instead of fixed positions.
    picPage->arrangeStrip = [this] { arrangeBanner(); };

    ssSikaku = new SpreadGrid;
    ssSikaku->setObjectName(QStringLiteral("ssSikaku"));
    picPage->addGrid(ssSikaku);
    AddGridPage(picPage);
    InitSpread();

    EntryGrid::Rules rules;
    rules.frameTools = false;
    rules.enterOnFocus = true;
    // Which cells take input, and each cell's hint, come from SikakuTable. The IME is disabled in
    // every cell, since the typed values are counts.
    rules.enterable = [](int col, int row) { return Enterable(col, row); };
    rules.imeMode = [](int, int) { return int(mdlIMEMode::ImeDisable); };
    rules.hintId = [](int col, int row) { return HintId(col, row); };
    // Keys reach keyDown first, so SteerKey can take Enter, arrows and the like before the grid's
    // own handling.
    rules.keys = [this](GridKey *key) { keyDown(key); };
    rules.showRecords = [this] { ShowSikakuData(); };
    m_grid = new EntryGrid(this, ssSikaku, rules);
    AddGrid(m_grid);
    connect(ssSikaku, &SpreadGrid::cellChanged, this, &frmSikakuSyokuin::ssSikaku_Change);

    // An empty list: this window adds no page buttons of its own.
    BuildToolbar({});
    ShowSikakuData();
    ShowPageWidget(picPage);
}

frmSikakuSyokuin::~frmSikakuSyokuin() = default;

void frmSikakuSyokuin::InitSpread()
{
    SpreadGrid *g = ssSikaku;
    // Redraw is off while every size and format is set and is turned back on at the end, so the
    // grid paints once.
    g->setRedraw(false);
    g->setShape(Cols, Rows);
    g->setRowHeaderVisible(false);
    g->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setEnterAction(SpreadGrid::EnterAction::None);
    // Grid columns count from 1, so column c takes widths[c - 1]. Row 0 is the header row and
    // takes HeaderText(c).
    const int widths[Cols] = {400, 500, 8300, 800, 800, 1000};
    for (int c = 1; c <= Cols; ++c) {
        g->setColWidth(c, widths[c - 1]);
        g->setText(c, 0, HeaderText(c));
    }
    for (int r = 1; r <= Rows; ++r)
        g->setRowHeight(r, 450);

    // The label column is filled with the palette's button face colour. The same colour is used
    // below for that column's inner bottom lines, so they vanish into the cells and each block
    // reads as one box.
    const QRgb face = palette().color(QPalette::Button).rgb();
    // fixed builds a format edit that turns cells into static text with the given alignment and
    // wrapping, for use with changeFormat on a range.
    auto fixed = [](HAlign align, bool wrap = false) {
        return [align, wrap](CellFormat &f) {
            f.kind = CellKind::Static;
            f.hAlign = align;
            f.wrap = wrap;
        };
    };
    g->changeFormat({LabelCol, 1, LabelCol, Rows}, fixed(HAlign::Center));
    g->changeFormat({LabelCol, 1, LabelCol, Rows}, [face](CellFormat &f) { f.backColor = face; });
    g->changeFormat({CodeCol, 1, CodeCol, Rows}, fixed(HAlign::Center));
    g->changeFormat({NameCol, 1, NameCol, LastQualificationRow}, fixed(HAlign::Left, true));
    // From TotalRow to the last row the name column is right-aligned.
    g->changeFormat({NameCol, TotalRow, NameCol, Rows}, fixed(HAlign::Right, true));
    // Every row of the count column first becomes an integer cell from 0 to CountMax. The next
    // changeFormat runs after it and turns the total row back into a locked static cell.
    g->changeFormat({CountCol, 1, CountCol, Rows}, [](CellFormat &f) {
        f.kind = CellKind::Integer;
        f.intMin = 0;
        f.intMax = CountMax;
        f.hAlign = HAlign::Right;
    });
    // The total and the subtotals are computed: they show whatever they reach, and are never typed.
    g->changeFormat({CountCol, TotalRow, CountCol, TotalRow}, [](CellFormat &f) {
        f.kind = CellKind::Static;
        f.locked = true;
    });
    g->changeFormat({SubtotalCol, 1, SubtotalCol, Rows}, [](CellFormat &f) {
        f.kind = CellKind::Static;
        f.hAlign = HAlign::Right;
        f.locked = true;
    });
    // Only the qualification rows carry a tick box; from TotalRow down the include column is plain
    // centred text.
    g->changeFormat({IncludeCol, 1, IncludeCol, LastQualificationRow}, [](CellFormat &f) {
        f.kind = CellKind::CheckBox;
        f.hAlign = HAlign::Center;
    });
    g->changeFormat({IncludeCol, TotalRow, IncludeCol, Rows}, fixed(HAlign::Center));

    // Lines: dark grey in the code, name and count columns; the subtotal column reads as one cell
    // per group (white between its rows, black under its last row); the label column is boxed per
    // block.
    g->changeFormat({CodeCol, 1, CountCol, Rows}, [](CellFormat &f) {
        f.borders[BorderRight] = {true, DarkGrey};
        f.borders[BorderBottom] = {true, DarkGrey};
    });
    g->changeFormat({IncludeCol, 1, IncludeCol, Rows}, [](CellFormat &f) {
        f.borders[BorderLeft] = {true, DarkGrey};
        f.borders[BorderBottom] = {true, DarkGrey};
    });
    // Example: for a row r below TotalRow where IsGroupEnd(r) is false, the subtotal cell gets a
    // white bottom line, so it merges with the row beneath. The last row of a group, and each row
    // from TotalRow on, gets a black one.
    for (int r = 1; r <= Rows; ++r) {
        const bool groupEnd = IsGroupEnd(r) || r >= TotalRow;
        g->changeFormat({SubtotalCol, r, SubtotalCol, r}, [groupEnd](CellFormat &f) {
            f.borders[BorderBottom] = {true, groupEnd ? Black : White};
        });
        const int block = Block(r);
        // A row ends its block when the next row lies in another block, or when it is the last
        // row. Rows of block 0 are each boxed alone, their bottom line always black.
        const bool blockEnd = block != Block(r + 1) || r == Rows;
        g->changeFormat({LabelCol, r, LabelCol, r}, [face, blockEnd, block](CellFormat &f) {
            f.borders[BorderLeft] = {true, Black};
            f.borders[BorderRight] = {true, Black};
            f.borders[BorderBottom] = {true, blockEnd || block == 0 ? Black : face};
        });
    }
    // Closes the table with a black bottom line under the last row, from the subtotal column
    // through the include column.
    g->changeFormat({SubtotalCol, Rows, IncludeCol, Rows}, [](CellFormat &f) { f.borders[BorderBottom] = {true, Black}; });
    // The label column's box gets its top line on the first row.
    g->changeFormat({LabelCol, 1, LabelCol, 1}, [](CellFormat &f) { f.borders[BorderTop] = {true, Black}; });

    // The grid is protected as a whole, so the locked total and subtotal cells take no typing; the
    // active cell starts on the first count.
    g->setProtected(true);
    g->setActiveCell(CountCol, 1);
    g->setRedraw(true);
}

void frmSikakuSyokuin::arrangeBanner()
{
    QWidget *banner = picPage->strip();
    const int w = PaperPage::px(TitleWidthTwips);
    const int h = PaperPage::px(TitleHeightTwips);
    // Centred horizontally, clamped at 0: a strip narrower than the title pins it to the left
    // instead of pushing it off.
    const int left = std::max(0, (banner->width() - w) / 2);
    lblTitle->setGeometry(left, (banner->height() - h) / 2, w, h);
    // The note stands right of the title's text.
    const int textRight = left + PaperPage::px(TitleTextIndentTwips) +
                          QFontMetrics(lblTitle->font()).horizontalAdvance(lblTitle->text());
    const QSize note = lblNote->sizeHint();
    // Example: if the title's text ends at 400 px and the box ends at 500 px, the note starts at
    // 500 px plus the gap. The note never overlaps the box, and it moves right when the text runs
    // past the box.
    lblNote->setGeometry(std::max(textRight, left + w) + PaperPage::px(NoteGapTwips), (banner->height() - note.height()) / 2,
                         note.width(), note.height());
}

void frmSikakuSyokuin::ShowSikakuData()
{
    // Every cell is rewritten under the Showing guard. ssSikaku_Change returns at once while
    // showing() holds, so these writes are not stored back as edits.
    Showing guard(this);
    ssSikaku->setRedraw(false);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            ssSikaku->setText(c, r, CellText(gSikakuSyokuinData, c, r));
    ssSikaku->setRedraw(true);
}

void frmSikakuSyokuin::ssSikaku_Change(int col, int row)
{
    if (showing())
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    // StoreCell writes the cell's text into the record and returns the cells whose text must
    // change in the grid.
    const QList<entrygrid::CellUpdate> updates = StoreCell(gSikakuSyokuinData, col, row, ssSikaku->text(col, row));
    // With no updates, the grid is left exactly as the user typed it.
    if (updates.isEmpty())
        return;
    for (const entrygrid::CellUpdate &u : updates)
        ssSikaku->setText(u.col, u.row, u.text);
}

void frmSikakuSyokuin::keyDown(GridKey *key)
{
    // Any of Shift, Ctrl or Alt counts as modified; SteerKey gets only that flag, not which
    // modifier.
    const bool modified = key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Steer steer = SteerKey(key->key, modified, ssSikaku->activeCol(), ssSikaku->activeRow());
    if (steer.action == KeyAction::None)
        return;
    // The key is marked consumed and the open edit is committed before moving, so a typed count is
    // stored before the active cell or the document changes.
    key->consumed = true;
    m_grid->Commit();
    switch (steer.action) {
    case KeyAction::MoveTo:
        m_grid->MoveTo(steer.col, steer.row);
        ssSikaku->showCell(steer.col, steer.row);
        break;
    case KeyAction::NextDocument:
        // This window's index is DocumentIndex, so this opens the document after it.
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
        break;
    default:
        break;
    }
}
