#include "entry/application/KibouGrid.h"

#include "data/Records.h"
#include "entry/application/SinseiSheet.h"
#include "entry/company/CodeTables.h"
#include "resources/StringTable.h"
#include "shell/CString.h"

#include <span>

namespace KibouGrid {

namespace {

constexpr Kind kKinds[KindCount] = {
    {352, 1, 8, "ABCDEFGH", u"土木一式：コードA～H"},
    {353, 9, 2, "AB", u"電気設備：コードA～B"},
    {354, 11, 2, "AB", u"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ：コードA～B"},
    {355, 13, 2, "AB", u"法面処理：コードA～B"},
    {356, 15, 4, "ABCD", u"塗装：コードA～D"},
    {357, 19, 6, "ABCDEF", u"維持修繕：コードA～F"},
    {358, 25, 2, "AB", u"杭打：コードA～B"},
    {359, 27, 7, "ABCDEFG", u"機械設備：コードA～G"},
    {360, 34, 4, "ABCD", u"通信設備：コードA～D"},
    {361, 38, 3, "ABC", u"受変電設備：コードA～C"},
};
constexpr Kind kNoKind{0, 0, 0, "", u""};

constexpr int kRankNameId = 351;
constexpr int kKindCaptionId = 350;
constexpr int kFirstBureauId = 380;

// The record array of a kind in one bureau row.
std::span<QString> codes(KibouData &k, int kind)
{
    switch (kind) {
    case 0: return k.Code1;
    case 1: return k.Code2;
    case 2: return k.Code3;
    case 3: return k.Code4;
    case 4: return k.Code5;
    case 5: return k.Code6;
    case 6: return k.Code7;
    case 7: return k.Code8;
    case 8: return k.Code9;
    case 9: return k.Code10;
    default: return {};
    }
}

// The kind names as row 1 spreads them over the kind's columns: a character per column, or two
// lines per column where the kind has too few columns for its name.
QString kindHeader(int col)
{
    const QString name = LoadResString(KindAt(KindOfColumn(col)).nameId);
    auto at = [&name](int from, int count) { return name.mid(from, count); };
    auto lines = [](const QString &top, const QString &bottom) { return top + QLatin1Char('\n') + bottom; };
    switch (col) {
    case 3: case 4: case 5: case 6: return at(col - 3, 1);            // 一般土木
    case 9: return lines(at(0, 1), at(2, 1));                           // 電気設備
    case 10: return lines(at(1, 1), at(3, 1));
    case 11: return lines(at(0, 4), at(8, 3));                          // ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ
    case 12: return lines(at(4, 4), at(11, 3));
    case 13: return lines(at(0, 1), at(2, 1));                          // 法面処理
    case 14: return lines(at(1, 1), at(3, 1));
    case 16: case 17: return at(col - 16, 1);                           // 塗装
    case 20: case 21: case 22: case 23: return at(col - 20, 1);         // 維持修繕
    case 25: case 26: return at(col - 25, 1);                           // 杭打
    case 28: case 29: case 30: case 31: return at(col - 28, 1);         // 機械設備
    case 34: case 35: case 36: case 37: return at(col - 34, 1);         // 通信設備
    case 38: return lines(at(0, 1), at(3, 1));                          // 受変電設備
    case 39: return lines(at(1, 1), QStringLiteral(" "));
    case 40: return lines(at(2, 1), at(4, 1));
    default: return QString();
    }
}

}  // namespace

const Kind &KindAt(int kind)
{
    return kind >= 0 && kind < KindCount ? kKinds[kind] : kNoKind;
}

int KindOfColumn(int col)
{
    for (int k = KindCount - 1; k >= 0; --k)
        if (col >= kKinds[k].firstCol && col <= Cols)
            return k;
    return -1;
}

bool IsCodeCell(int col, int row)
{
    return col >= 1 && col <= Cols && row >= FirstBureauRow && row <= LastBureauRow;
}

QString HeaderText(int col, int row)
{
    if (col == 0)
        return RowHeaderText(row);
    if (col < 1 || col > Cols)
        return QString();
    if (row == KindRow)
        return kindHeader(col);
    if (row == RankRow)
        return QString::number(col - KindAt(KindOfColumn(col)).firstCol + 1);
    return QString();
}

QString RowHeaderText(int row)
{
    if (row == KindRow)
        return LoadResString(kKindCaptionId);
    if (row == RankRow)
        return LoadResString(kRankNameId);
    if (row >= FirstBureauRow && row <= LastBureauRow)
        return BukyokuTable::Name(row - FirstBureauRow);
    return QString();
}

QString *CodeField(KibouList &list, int col, int row)
{
    if (!IsCodeCell(col, row))
        return nullptr;
    const int kind = KindOfColumn(col);
    const std::span<QString> field = codes(list[size_t(row - FirstBureauRow)], kind);
    const size_t element = size_t(col - KindAt(kind).firstCol);
    return element < field.size() ? &field[element] : nullptr;
}

QString CellText(const KibouList &list, int col, int row)
{
    const QString *field = CodeField(const_cast<KibouList &>(list), col, row);
    return field ? *field : QString();
}

bool IsAllowedCode(int kind, const QString &code)
{
    if (code.isEmpty())
        return true;
    return code.size() == 1 && QString::fromLatin1(KindAt(kind).letters).contains(code.at(0));
}

bool HasDuplicate(const KibouList &list, int col, int row)
{
    if (!IsCodeCell(col, row))
        return false;
    const Kind &kind = KindAt(KindOfColumn(col));
    CString seen;
    for (int c = kind.firstCol; c < kind.firstCol + kind.count; ++c) {
        const QString code = CellText(list, c, row);
        if (!code.isEmpty() && !seen.Add(code))
            return true;
    }
    return false;
}

QString CodeWarningText(int kind)
{
    return QStringLiteral("規定以外のコードが入力されました。   ") + QStringLiteral("\r\n\r\n") +
           QString::fromUtf16(KindAt(kind).label);
}

QString CodeWarningTitle() { return QStringLiteral("コード"); }

QString DuplicateWarningText() { return QStringLiteral("同一工種内でコードが重複しています。　"); }

QString DuplicateWarningTitle() { return QStringLiteral("コードの重複"); }

Stored StoreCode(KibouList &list, int col, int row, const QString &text)
{
    Stored result;
    QString *field = CodeField(list, col, row);
    if (!field)
        return result;
    *field = text;
    result.stored = true;
    result.kind = KindOfColumn(col);
    result.invalid = !IsAllowedCode(result.kind, text);
    result.duplicate = HasDuplicate(list, col, row);
    return result;
}

Cell NextTarget(int col, int row)
{
    if (col < Cols)
        return {col + 1, row};
    if (row < LastBureauRow)
        return {1, row + 1};
    return {col, row};
}

Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row)
{
    if (shiftCtrlAlt || !IsCodeCell(col, row))
        return {};
    switch (key) {
    case Qt::Key_Right:
        if (col == Cols)
            return row < LastBureauRow ? Steer{KeyAction::MoveTo, 1, row + 1} : Steer{KeyAction::Stay};
        break;
    case Qt::Key_Left:
        if (col == 1)
            return row == FirstBureauRow ? Steer{KeyAction::RatioBox} : Steer{KeyAction::MoveTo, Cols, row - 1};
        break;
    case Qt::Key_Up:
        if (col == 1 && row == FirstBureauRow)
            return {KeyAction::RatioBox};
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col == Cols && row == LastBureauRow)
            return {KeyAction::NextDocument};
        break;
    case Qt::Key_F4:
        // The code cells' list is the code table: F4 brings it up as it opens a drop-down list.
        return {KeyAction::CodeTable};
    default: break;
    }
    return {};
}

QString RatioText(const QString &text) { return SinseiSheet::RatioText(text.trimmed()); }

}  // namespace KibouGrid
