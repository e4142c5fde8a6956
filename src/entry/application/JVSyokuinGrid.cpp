#include "entry/application/JVSyokuinGrid.h"

#include "data/Records.h"
#include "entry/application/JVTotals.h"
#include "entry/company/CodeTables.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"

#include <algorithm>
#include <cmath>

namespace JVSyokuinGrid {

namespace {

constexpr int kTitleId = 500;
constexpr int kKyu1Id = 501;
constexpr int kKyu2Id = 502;
constexpr int kSonotaId = 503;
constexpr int kGokeiId = 504;
constexpr int kHyotenId = 505;
constexpr int kFirstMembersId = 506;   // ①-⑤, 「⑥or計」
constexpr int kSecondMembersId = 512;  // ⑦-⑪, 計
constexpr int kWorkTypeCaptionId = 518;
constexpr int kKeiCaptionId = 519;

bool isValueCell(int col, int row)
{
    return col >= FirstValueCol && col <= Cols && row >= FirstWorkRow && row <= KeiRow;
}

QString charOf(int id, int index) { return LoadResString(id).mid(index, 1); }

// Whether a text put into a cell stands for what its field holds already: the cell's own text stored
// again, or a row pasted onto itself. Such a store keeps the field as it is, so that a total above
// the cap of the cell it shows in stays whole.
bool holdsAlready(const QString &field, const QString &text)
{
    if (text.trimmed() == field)
        return true;
    const std::optional<double> typed = MdlMain::TextToNumber(text);
    const std::optional<double> held = MdlMain::TextToNumber(field);
    return typed && held && *typed == *held;
}

}  // namespace

int ClassOfColumn(int col) { return col >= 2 && col <= 19 ? (col - 2) / JVTotals::MemberCount : -1; }

int MemberOfColumn(int col) { return col >= 2 && col <= 19 ? (col - 2) % JVTotals::MemberCount : -1; }

bool IsSixthColumn(int col) { return MemberOfColumn(col) == JVTotals::SixthMember; }

int MaxLength(int col)
{
    if (IsSixthColumn(col) || col == GokeiCol)
        return 7;
    return col == HyotenCol ? 4 : 5;
}

qint64 Cap(int col) { return IsSixthColumn(col) || col == GokeiCol ? JVTotals::TotalCap : JVTotals::MemberCap; }

bool Enterable(int col, int row) { return isValueCell(col, row); }

QString HeaderText(int col, int row, int sheet)
{
    if (col == LabelCol) {
        if (row == 2)
            return LoadResString(kWorkTypeCaptionId);
        if (row >= FirstWorkRow && row <= LastWorkRow) {
            const int t = row - FirstWorkRow;
            return GyosyuCodeTable::Code(t) + QLatin1Char(' ') + GyosyuCodeTable::Name(t);
        }
        if (row == KeiRow)
            return LoadResString(kKeiCaptionId);
        return QString();
    }
    switch (row) {
    case 1: {
        // 技術職員数 spread over the heading, a character every third column.
        const int at = (col - 5) / 3;
        return col >= 5 && col <= 17 && (col - 5) % 3 == 0 ? charOf(kTitleId, at) : QString();
    }
    case 2:
        switch (col) {
        case 3: return charOf(kKyu1Id, 0);
        case 6: return charOf(kKyu1Id, 1);
        case 9: return charOf(kKyu2Id, 0);
        case 12: return charOf(kKyu2Id, 1);
        case 15: case 16: case 17: return charOf(kSonotaId, col - 15);
        case GokeiCol: return LoadResString(kGokeiId);
        case HyotenCol: return LoadResString(kHyotenId).left(3);
        default: return QString();
        }
    case MemberRow:
        if (col == HyotenCol)
            return LoadResString(kHyotenId).right(4);
        if (MemberOfColumn(col) >= 0)
            return LoadResString((sheet == 0 ? kFirstMembersId : kSecondMembersId) + MemberOfColumn(col));
        return QString();
    default: return QString();
    }
}

namespace {

QString *field(JVData &jv, int sheet, int col, int row)
{
    if ((sheet != 0 && sheet != 1) || !isValueCell(col, row))
        return nullptr;
    JVSyokuinData &r = row == KeiRow ? jv.SyokuinTotal[size_t(sheet)] : jv.SyokuinAt(sheet, row - FirstWorkRow);
    if (col == GokeiCol)
        return &r.Total;
    if (col == HyotenCol)
        return &r.Hyoten;
    return &JVTotals::ClassValues(r, ClassOfColumn(col))[size_t(MemberOfColumn(col))];
}

}  // namespace

QString CellText(const JVData &jv, int sheet, int col, int row)
{
    const QString *f = field(const_cast<JVData &>(jv), sheet, col, row);
    return f ? *f : QString();
}

QString NormalisedText(int col, const QString &text)
{
    const std::optional<double> value = MdlMain::TextToNumber(text);
    if (!value)
        return QString();
    const double cap = double(Cap(col));
    return QString::number(qint64(std::clamp(std::nearbyint(*value), -cap, cap)));
}

bool Takes(const QString &text) { return text.isEmpty() || MdlMain::TextToNumber(text).has_value(); }

Stored StoreCell(JVData &jv, int sheet, int col, int row, const QString &text)
{
    Stored result;
    QString *f = field(jv, sheet, col, row);
    if (!f)
        return result;
    result.stored = true;
    if (!holdsAlready(*f, text))
        *f = NormalisedText(col, text);
    result.text = *f;
    if (row > LastWorkRow || ClassOfColumn(col) < 0)
        return result;
    const int cls = ClassOfColumn(col);
    JVTotals::ColumnTotal(jv, sheet, cls, MemberOfColumn(col));
    JVTotals::RowRule(jv, sheet, row - FirstWorkRow, cls);
    JVTotals::KeiRowTotals(jv);
    // The row rule may have replaced what was typed into a total column.
    result.text = *f;
    return result;
}

Steer SteerKey(int key, bool shiftCtrlAlt, int sheet, int col, int row)
{
    if (shiftCtrlAlt || !Enterable(col, row))
        return {};
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const Steer pastTheEnd{KeyAction::Sheet, 0, 0, sheet == 0 ? 1 : 2};
    if (forward && col == HyotenCol)
        return row < KeiRow ? Steer{KeyAction::MoveTo, FirstValueCol, row + 1} : pastTheEnd;
    if (enter && row == KeiRow)
        return col < HyotenCol ? Steer{KeyAction::MoveTo, col + 1, FirstWorkRow} : pastTheEnd;
    if (key == Qt::Key_Left && col == FirstValueCol) {
        if (row > FirstWorkRow)
            return {KeyAction::MoveTo, HyotenCol, row - 1};
        return sheet == 1 ? Steer{KeyAction::Sheet, 0, 0, 0} : Steer{KeyAction::Stay};
    }
    return {};
}

}  // namespace JVSyokuinGrid
