#include "entry/application/JVKeieiGrid.h"

#include "data/Records.h"
#include "entry/application/JVTotals.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace JVKeieiGrid {

namespace {

constexpr int kAreaId = 520;
constexpr int kFirstNoteHeaderId = 521;  // ※数値, ※点数, ※合計, ※評点(X2)
constexpr int kFirstRowLabelId = 525;    // 自己資本額 … その他の評価項目
constexpr int kHyotenLabelId = 529;
constexpr int kYId = 530;
constexpr int kWId = 531;
constexpr int kAmountId = 532;
constexpr int kAmountUnitId = 533;
constexpr int kFirstMembersId = 506;
constexpr int kSecondMembersId = 512;
constexpr qint64 kAmountMax = 9999999999LL;

bool isMember(int col) { return col >= FirstMemberCol && col <= LastMemberCol; }

// The record text behind a value cell other than the amount; nullptr for the rest.
QString *field(JVData &jv, int sheet, int col, int row)
{
    if ((sheet != 0 && sheet != 1) || !IsValueCell(col, row))
        return nullptr;
    const size_t s = size_t(sheet);
    if (col == GokeiCol)
        return &jv.Note1[s];
    if (col == HyotenCol) {
        switch (row) {
        case 2: return &jv.Note2[s];
        case 3: return &jv.Note3[s];
        case 4: return &jv.Note4[s];
        default: return nullptr;
        }
    }
    if (row >= 1 && row <= 4 && col >= FirstMemberCol) {
        const std::span<QString> values = JVTotals::KeieiValues(jv.Keiei[s], row);
        const size_t element = size_t(col - FirstMemberCol);
        return element < values.size() ? &values[element] : nullptr;
    }
    return nullptr;
}

// The whole number a cell takes, within its range; nothing for an empty or non-numeric text.
std::optional<qint64> valueOf(int col, int row, QString text)
{
    text.remove(u',');
    const std::optional<double> value = MdlMain::TextToNumber(text);
    if (!value)
        return std::nullopt;
    return qint64(std::clamp(std::nearbyint(*value), 0.0, double(MaxValue(col, row))));
}

}  // namespace

bool IsValueCell(int col, int row)
{
    if (col == LabelCol)
        return row == AmountRow;
    switch (row) {
    case 1: return col >= FirstMemberCol && col <= 9;
    case 2: return col >= FirstMemberCol && col <= HyotenCol;
    case 3:
    case 4: return isMember(col) || col == HyotenCol;
    default: return false;
    }
}

bool Enterable(int col, int row) { return IsValueCell(col, row); }

qint64 MaxValue(int col, int row)
{
    if (!IsValueCell(col, row))
        return 0;
    if (col == LabelCol || (row == 1 && isMember(col)))
        return kAmountMax;
    return row >= 3 ? 2000 : 999999;
}

bool Grouped(int col, int row) { return (col == LabelCol && row == AmountRow) || (row == 1 && isMember(col)); }

QString ColumnHeader(int col, int sheet)
{
    if (col == LabelCol)
        return LoadResString(kAreaId);
    if (isMember(col))
        return LoadResString((sheet == 0 ? kFirstMembersId : kSecondMembersId) + col - FirstMemberCol);
    if (col >= 8 && col <= HyotenCol)
        return LoadResString(kFirstNoteHeaderId + col - 8);
    return QString();
}

QString LabelText(int col, int row)
{
    if (col == LabelCol && row >= 1 && row <= 4)
        return LoadResString(kFirstRowLabelId + row - 1);
    if (col == LabelCol && row == AmountCaptionRow)
        return LoadResString(kAmountId) + QLatin1Char('\n') + LoadResString(kAmountUnitId);
    if (row == 3 || row == 4) {
        // "※評　　　点" spread over the two ※ columns, on both rows.
        if (col == 8)
            return LoadResString(kHyotenLabelId).left(4);
        if (col == 9)
            return LoadResString(kHyotenLabelId).right(4);
        if (col == GokeiCol)
            return LoadResString(row == 3 ? kYId : kWId);
    }
    return QString();
}

QString CellText(const JVData &jv, int sheet, int col, int row)
{
    if (col == LabelCol && row == AmountRow) {
        const double amount = std::clamp(jv.HeikinKanko, -double(kAmountMax), double(kAmountMax));
        return QString::number(std::llround(amount));
    }
    const QString *f = field(const_cast<JVData &>(jv), sheet, col, row);
    return f ? *f : QString();
}

bool StoreCell(JVData &jv, int sheet, int col, int row, const QString &text)
{
    if ((sheet != 0 && sheet != 1) || !IsValueCell(col, row))
        return false;
    const std::optional<qint64> value = valueOf(col, row, text);
    if (col == LabelCol) {
        if (value)
            jv.HeikinKanko = double(*value);
        return true;
    }
    QString *f = field(jv, sheet, col, row);
    if (!f)
        return false;
    *f = value ? QString::number(*value) : QString();
    if (isMember(col))
        JVTotals::ManagementRule(jv, row);
    return true;
}

Steer SteerKey(int key, bool shiftCtrlAlt, int sheet, int col, int row)
{
    if (shiftCtrlAlt || !Enterable(col, row))
        return {};
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (forward) {
        if (col == LabelCol)
            return sheet == 0 ? Steer{KeyAction::Sheet, 0, 0, 3} : Steer{KeyAction::NextDocument};
        if (row == 4 && col >= FirstMemberCol && col < LastMemberCol)
            return {KeyAction::MoveTo, col + 1, 1};
        if (col == LastMemberCol && (row == 3 || row == 4))
            return {KeyAction::MoveTo, HyotenCol, row};
        if (col == 9 && row == 1)
            return {KeyAction::MoveTo, FirstMemberCol, 2};
        if (col == HyotenCol)
            return row < 4 ? Steer{KeyAction::MoveTo, FirstMemberCol, row + 1} : Steer{KeyAction::MoveTo, LabelCol, AmountRow};
        return {};
    }
    if (key != Qt::Key_Left)
        return {};
    if (col == FirstMemberCol) {
        if (row == 1)
            return {KeyAction::Sheet, 0, 0, sheet == 1 ? 2 : 1};
        if (row == 2)
            return {KeyAction::MoveTo, 9, 1};
        return {KeyAction::MoveTo, HyotenCol, row - 1};
    }
    if (col == LabelCol)
        return {KeyAction::MoveTo, HyotenCol, 4};
    if (col == HyotenCol)
        return {KeyAction::MoveTo, LastMemberCol, row};
    return {};
}

}  // namespace JVKeieiGrid
