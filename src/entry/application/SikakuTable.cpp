/*
 * Maps the 49-row qualification grid onto a SikakuSyokuinData record. Row numbers pick a record
 * cell (Cell), a code, a name and a group-label character. CellText reads a cell; StoreCell and
 * SetInclude write one. A stored count recomputes its group subtotal through groupOf and
 * subtotalField, and every count or tick change recomputes the total through SumTotal. Each store
 * returns the CellUpdates the grid must redraw. The only shared state is the record passed in, and
 * SteerKey separately decides where keys move the cursor.
 */
#include "entry/application/SikakuTable.h"

#include "data/Records.h"
#include "data/mdlcnvCode.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"

#include <Qt>
#include <cmath>

namespace SikakuTable {

using entrygrid::CellUpdate;

namespace {

constexpr int HeaderFirstId = 300;   // ｺｰﾄﾞ, 資格区分, 人数, 小計, 合計に含む for columns 2-6
constexpr int LabelSekoKanri = 305;  // 施工管理技士等
constexpr int LabelKentikusi = 306;  // 建築士等
constexpr int LabelGijutusi = 307;   // 技術士
constexpr int CaptionFirstId = 311;  // 合計, 実人数, 監理技術者資格者証… for rows 47-49
constexpr int HintCount = 314;
constexpr int HintInclude = 315;
constexpr int HintOther = 300;

bool isQualification(int row) { return row >= 1 && row <= LastQualificationRow; }

QString whole(double value) { return QString::number(qint64(std::llround(value))); }

// First and last row of the subtotal group of a qualification row.
void groupOf(int row, int *first, int *last)
{
    // Each entry is the last row of a subtotal group, and start carries the row after the previous
    // end; row 5 fails 5 <= 2, sets start to 3, then meets 5 <= 6, giving 3 and 6. Rows above 46
    // end with 0 and 0, which callers test through last.
    static constexpr int ends[] = {2, 6, 10, 12, 14, 16, 42, 46};
    int start = 1;
    for (int end : ends) {
        if (row <= end) {
            *first = start;
            *last = end;
            return;
        }
        start = end + 1;
    }
    *first = *last = 0;
}

// Keyed by a group's last row as groupOf returns it, so callers pass last rather than the edited
// row; the value 46 and any other unmatched value fall to Subtotal4.
float &subtotalField(SikakuSyokuinData &d, int groupEnd)
{
    switch (groupEnd) {
    case 2: return d.Subtotal1[0];
    case 6: return d.Subtotal1[1];
    case 10: return d.Subtotal1[2];
    case 12: return d.Subtotal1[3];
    case 14: return d.Subtotal1[4];
    case 16: return d.Subtotal1[5];
    case 42: return d.Subtotal3;
    default: return d.Subtotal4;
    }
}

// Blank or "0" after trimming clears, so " 1 " and "x" both tick.
bool ticked(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != u"0";
}

}  // namespace

QString HeaderText(int col)
{
    if (col < CodeCol || col > Cols)
        return QString();
    // Column 2 maps to HeaderFirstId and column 6 to HeaderFirstId + 4; column 1 falls below
    // CodeCol and has no heading.
    return LoadResString(HeaderFirstId + col - CodeCol);
}

QString Code(int row)
{
    // The qualification list of the code conversion runs 1-16, then 17-19 for 建築士, then 20-45.
    if (row >= 1 && row <= 16)
        return mdlcnvCode::GetSikakuCode(row);
    // Row 17 reads conversion entry 20 and row 42 entry 45, while the 建築士 rows 43-45 read entries
    // 17-19.
    if (row >= 17 && row <= 42)
        return mdlcnvCode::GetSikakuCode(row + 3);
    if (row >= 43 && row <= 45)
        return mdlcnvCode::GetSikakuCode(row - 26);
    if (row == 46)
        return QStringLiteral("62");
    return QString();
}

QString Name(int row)
{
    if (row >= 1 && row <= 16)
        return LoadResString(2300 + row);
    // The string ids follow the same order as the conversion: row 16 gives 2316, row 17 gives 2320
    // and row 43 gives 2317.
    if (row >= 17 && row <= 42)
        return LoadResString(2303 + row);
    if (row >= 43 && row <= 45)
        return LoadResString(2274 + row);
    if (row == 46)
        return QStringLiteral("建築設備士");
    if (row >= TotalRow && row <= KanriRow)
        return LoadResString(CaptionFirstId + row - TotalRow);
    return QString();
}

QString GroupLabel(int row)
{
    auto charOf = [](int id, int i) {
        const QString label = LoadResString(id);
        return i >= 0 && i < label.size() ? label.mid(i, 1) : QString();
    };
    // Each labelled row shows one character. Rows 2, 4, …, 14 take characters 0-6, rows 25, 30 and
    // 35 take characters 0-2, and rows 43-46 take characters 0-3; an index past the label's end
    // gives an empty cell.
    if (row >= 2 && row <= 14 && row % 2 == 0)
        return charOf(LabelSekoKanri, row / 2 - 1);
    if (row == 25 || row == 30 || row == 35)
        return charOf(LabelGijutusi, (row - 25) / 5);
    if (row >= 43 && row <= 46)
        return charOf(LabelKentikusi, row - 43);
    return QString();
}

int Block(int row)
{
    if (row >= 1 && row <= 16)
        return 1;
    if (row >= 17 && row <= 42)
        return 2;
    if (row >= 43 && row <= 46)
        return 3;
    return 0;
}

bool IsGroupEnd(int row)
{
    int first = 0, last = 0;
    groupOf(row, &first, &last);
    return last != 0 && row == last;
}

SikakuCell *Cell(SikakuSyokuinData &data, int row)
{
    if (row >= 1 && row <= 16)
        return &data.Cell1[size_t(row - 1)];
    if (row >= 17 && row <= 29)
        return &data.Cell2[size_t(row - 17)];
    if (row >= 30 && row <= 42)
        return &data.Cell3[size_t(row - 30)];
    if (row >= 43 && row <= 46)
        return &data.Cell4[size_t(row - 43)];
    return nullptr;
}

QString CellText(const SikakuSyokuinData &data, int col, int row)
{
    // Cell and subtotalField take non-const references, but this function only reads through d.
    auto &d = const_cast<SikakuSyokuinData &>(data);
    if (row < 1 || row > Rows)
        return QString();
    switch (col) {
    case LabelCol: return GroupLabel(row);
    case CodeCol: return Code(row);
    case NameCol: return Name(row);
    // Rows 1-46 read their cell, row 47 Total47[0], row 48 Total47[1], and the only row left, 49,
    // GrandTotal.
    case CountCol:
        if (const SikakuCell *c = Cell(d, row))
            return whole(c->Count);
        if (row == TotalRow)
            return whole(d.Total47[0]);
        if (row == JituRow)
            return whole(d.Total47[1]);
        return whole(d.GrandTotal);
    case SubtotalCol: return IsGroupEnd(row) ? whole(subtotalField(d, row)) : QString();
    case IncludeCol:
        if (const SikakuCell *c = Cell(d, row))
            return c->Include != 0 ? QStringLiteral("1") : QStringLiteral("0");
        return QString();
    default: return QString();
    }
}

QList<CellUpdate> SumSubtotal(SikakuSyokuinData &data, int row)
{
    int first = 0, last = 0;
    groupOf(row, &first, &last);
    if (last == 0)
        return {};
    float sum = 0;
    for (int r = first; r <= last; ++r)
        sum += Cell(data, r)->Count;
    subtotalField(data, last) = sum;
    return {{SubtotalCol, last, whole(sum)}};
}

CellUpdate SumTotal(SikakuSyokuinData &data)
{
    // Single, as the record keeps it; 46 counts of at most 9999 stay exact.
    float sum = 0;
    // Only rows whose 合計に含む flag is nonzero count, each rounded by nearbyint before adding; with 3
    // and 4 ticked and 5 not, the total is 7.
    for (int r = 1; r <= LastQualificationRow; ++r) {
        const SikakuCell *c = Cell(data, r);
        if (c->Include != 0)
            sum += float(std::nearbyint(c->Count));
    }
    data.Total47[0] = sum;
    return {CountCol, TotalRow, whole(sum)};
}

QList<CellUpdate> SetInclude(SikakuSyokuinData &data, int row, bool on)
{
    SikakuCell *c = Cell(data, row);
    if (!c)
        return {};
    // SetInclude leaves the counts alone, so only the total can change.
    c->Include = on ? vbTrue : vbFalse;
    return {SumTotal(data)};
}

QList<CellUpdate> StoreCell(SikakuSyokuinData &data, int col, int row, const QString &text)
{
    if (col == IncludeCol)
        return SetInclude(data, row, ticked(text));
    if (col != CountCol)
        return {};
    float *target = nullptr;
    if (SikakuCell *c = Cell(data, row))
        target = &c->Count;
    else if (row == JituRow)
        target = &data.Total47[1];
    else if (row == KanriRow)
        target = &data.GrandTotal;
    if (!target)
        return {};
    // An emptied or unreadable count is 0: the row keeps no count the grid no longer shows.
    *target = float(MdlMain::TextToLong(text));
    QList<CellUpdate> updates;
    // The cell is redrawn only when the whole-number form of what was stored differs from the text
    // typed.
    const QString shown = whole(*target);
    if (shown != text)
        updates.append({col, row, shown});
    // Rows 48 and 49 have no group, so SumSubtotal adds nothing for them, but the total cell is
    // still returned.
    updates += SumSubtotal(data, row);
    updates.append(SumTotal(data));
    return updates;
}

bool Enterable(int col, int row)
{
    if (row < 1 || row > Rows)
        return false;
    if (col == CountCol)
        return true;
    return col == IncludeCol && isQualification(row);
}

// The hint depends only on the column.
int HintId(int col, int)
{
    if (col == CountCol)
        return HintCount;
    if (col == IncludeCol)
        return HintInclude;
    return HintOther;
}

Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row)
{
    // Shift+Tab walks back the way Tab walks on, as Left does: past the cells the cursor may not enter.
    if (key == Qt::Key_Backtab)
        return SteerKey(Qt::Key_Left, false, col, row);
    // A modified key, or a cursor outside rows 1-49, is left to the grid.
    if (shiftCtrlAlt || row < 1 || row > Rows)
        return {};
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (col == CountCol) {
        if (key == Qt::Key_Tab || key == Qt::Key_Right) {
            // From a count, Tab goes to the same row's tick in rows 1-46, down the count column in
            // rows 47-48, and is swallowed in row 49.
            if (isQualification(row))
                return {KeyAction::MoveTo, IncludeCol, row};
            return row < Rows ? Steer{KeyAction::MoveTo, CountCol, row + 1} : Steer{KeyAction::Stay};
        }
        if (enter)
            return row == KanriRow ? Steer{KeyAction::NextDocument} : Steer{KeyAction::MoveTo, CountCol, row + 1};
        if (key == Qt::Key_Left) {
            if (row == 1)
                return {KeyAction::Stay};
            // Left from rows 2-47 goes to the tick of the row above (row 47 lands on row 46's
            // tick); from rows 48-49 it goes to the count above.
            if (row <= TotalRow)
                return {KeyAction::MoveTo, IncludeCol, row - 1};
            return {KeyAction::MoveTo, CountCol, row - 1};
        }
        return {};
    }
    if (col == IncludeCol && isQualification(row)) {
        if (key == Qt::Key_Tab || key == Qt::Key_Right)
            return {KeyAction::MoveTo, CountCol, row + 1};
        if (enter)
            // The ticks end with row 46; the count of row 47 comes next.
            return row < LastQualificationRow ? Steer{KeyAction::MoveTo, IncludeCol, row + 1}
                                              : Steer{KeyAction::MoveTo, CountCol, TotalRow};
        if (key == Qt::Key_Left)
            return {KeyAction::MoveTo, CountCol, row};
    }
    return {};
}

}  // namespace SikakuTable
