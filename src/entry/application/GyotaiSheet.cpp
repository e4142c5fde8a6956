#include "entry/application/GyotaiSheet.h"

#include "data/Records.h"
#include "print/data/vbFormat.h"
#include "shell/MdlMainHelpers.h"
#include "shell/mdlIMEMode.h"

#include <algorithm>
#include <array>

namespace GyotaiSheet {

namespace {

constexpr std::array<Item, BlockSize> BlockItems = {{
    {2, true, Check::Code2},
    {6, true, Check::Code6},
    {6, true, Check::Number},
    {4, true, Check::Number},
    {4, true, Check::Number},
    {35, false, Check::Trimmed},
    {35, false, Check::Trimmed},
}};

bool validIndex(int index) { return index >= 0 && index < InputCount; }

QString &field(GyotaiData &g, int index)
{
    const size_t block = size_t(index / BlockSize);
    switch (index % BlockSize) {
    case 0: return g.OyaKyoka1[block];
    case 1: return g.OyaKyoka2[block];
    case 2: return g.OyaTel[block].Sigai;
    case 3: return g.OyaTel[block].Kyoku;
    case 4: return g.OyaTel[block].Bango;
    case 5: return g.OyaName[block];
    default: return g.OyaAddress[block];
    }
}

// A stored permit part as it is shown: its picture when it is a number, else as stored.
QString shownPermit(const QString &stored, int digits)
{
    if (stored.isEmpty())
        return stored;
    return PermitPart(stored, digits).value_or(stored);
}

bool inGrid(int col, int row, int cols, int rows) { return col >= 1 && col <= cols && row >= 1 && row <= rows; }

bool allDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

const Item &ItemRule(int index)
{
    return BlockItems[size_t(validIndex(index) ? index % BlockSize : BlockSize - 1)];
}

std::optional<QString> PermitPart(const QString &text, int digits)
{
    const std::optional<double> value = MdlMain::TextToNumber(text);
    if (!value)
        return std::nullopt;
    return vbFormat::formatNumber(*value, QString(digits, u'0'));
}

QString ItemText(const GyotaiData &g, int index)
{
    if (!validIndex(index))
        return QString();
    const QString &stored = field(const_cast<GyotaiData &>(g), index);
    switch (ItemRule(index).check) {
    case Check::Code2: return shownPermit(stored, 2);
    case Check::Code6: return shownPermit(stored, 6);
    default: return stored;
    }
}

QString CheckedText(int index, const QString &text)
{
    const QString t = text.trimmed();
    switch (ItemRule(index).check) {
    case Check::Code2: return PermitPart(t, 2).value_or(QString());
    case Check::Code6: return PermitPart(t, 6).value_or(QString());
    case Check::Number: return MdlMain::TextToNumber(t) ? t : QString();
    case Check::Trimmed: return t;
    }
    return t;
}

bool SaveItem(GyotaiData &g, int index, const QString &text)
{
    if (!validIndex(index))
        return false;
    QString &f = field(g, index);
    const QString t = text.trimmed();
    if (f == t)
        return false;
    f = t;
    return true;
}

QStringList TitleItems()
{
    return {QStringLiteral("代表取締役"), QStringLiteral("取締役"), QStringLiteral("管財人"), QStringLiteral("執行役")};
}

std::optional<Cell> NextCell(bool (*isFixed)(int, int), int cols, int rows, int col, int row, bool back)
{
    const int step = back ? -1 : 1;
    int index = (row - 1) * cols + (col - 1);
    for (index += step; index >= 0 && index < cols * rows; index += step) {
        const Cell c{index % cols + 1, index / cols + 1};
        if (!isFixed(c.col, c.row))
            return c;
    }
    return std::nullopt;
}

// -------------------------------------------------------------------------------- subsidiaries

namespace Kogaisya {

bool IsFixed(int col, int row) { return row < FirstRow || col == 1 || col == 3; }

QString FixedText(int col, int row)
{
    if (!inGrid(col, row, Cols, Rows))
        return QString();
    if (row == 1) {
        switch (col) {
        case CodeCol: return QStringLiteral("許可番号上2桁");
        case NumberCol: return QStringLiteral("許可番号下6桁");
        case NameCol: return QStringLiteral("商号又は名称");
        default: return QString();
        }
    }
    if (col == 1)
        return QString::number(row - 1);
    if (col == 3)
        return QStringLiteral("－");
    return QString();
}

QString CellText(const GyotaiData &g, int col, int row)
{
    if (!inGrid(col, row, Cols, Rows))
        return QString();
    if (IsFixed(col, row))
        return FixedText(col, row);
    const size_t n = size_t(row - FirstRow);
    switch (col) {
    case CodeCol: return g.KoKyoka1[n];
    case NumberCol: return g.KoKyoka2[n];
    default: return g.KoName[n];
    }
}

std::optional<QString> StoreCell(GyotaiData &g, int col, int row, const QString &text)
{
    if (!inGrid(col, row, Cols, Rows) || IsFixed(col, row))
        return std::nullopt;
    const size_t n = size_t(row - FirstRow);
    switch (col) {
    case CodeCol:
        // Letters never reach a subsidiary's permit number, however they came (typed, pasted).
        return g.KoKyoka1[n] = PermitPart(text, 2).value_or(QString());
    case NumberCol:
        return g.KoKyoka2[n] = PermitPart(text, 6).value_or(QString());
    default:
        return g.KoName[n] = text;
    }
}

bool Takes(int col, const QString &text)
{
    return (col != CodeCol && col != NumberCol) || allDigits(text);
}

int ImeMode(int col)
{
    return col == CodeCol || col == NumberCol ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana;
}

}  // namespace Kogaisya

// ------------------------------------------------------------------------------------- officers

namespace Kennin {

bool IsFixed(int col, int row) { return row < FirstRow || col == 1 || col == 5; }

QString FixedText(int col, int row)
{
    if (!inGrid(col, row, Cols, Rows))
        return QString();
    if (row == 1) {
        switch (col) {
        case TitleCol: return QStringLiteral("役職名");
        case 3: return QStringLiteral("氏名");
        case CodeCol: return QStringLiteral("許可番号上2桁");
        case NumberCol: return QStringLiteral("許可番号下6桁");
        case 7: return QStringLiteral("兼任先商号又は名称");
        case CorpTitleCol: return QStringLiteral("兼任先役職");
        default: return QString();
        }
    }
    if (col == 1)
        return QString::number(row - 1);
    if (col == 5)
        return QStringLiteral("－");
    return QString();
}

QString CellText(const GyotaiData &g, int col, int row)
{
    if (!inGrid(col, row, Cols, Rows))
        return QString();
    if (IsFixed(col, row))
        return FixedText(col, row);
    const size_t n = size_t(row - FirstRow);
    switch (col) {
    case TitleCol: return g.KenninTitle[n];
    case 3: return g.KenninName[n];
    case CodeCol: return shownPermit(g.KenninKyoka1[n], 2);
    case NumberCol: return shownPermit(g.KenninKyoka2[n], 6);
    case 7: return g.KenninCorp[n];
    default: return g.KenninCorpTitle[n];
    }
}

std::optional<QString> StoreCell(GyotaiData &g, int col, int row, const QString &text)
{
    if (!inGrid(col, row, Cols, Rows) || IsFixed(col, row))
        return std::nullopt;
    const size_t n = size_t(row - FirstRow);
    switch (col) {
    case TitleCol: return g.KenninTitle[n] = text;
    case 3: return g.KenninName[n] = text;
    case CodeCol: return g.KenninKyoka1[n] = PermitPart(text, 2).value_or(text);
    case NumberCol: return g.KenninKyoka2[n] = PermitPart(text, 6).value_or(text);
    case 7: return g.KenninCorp[n] = text;
    default: return g.KenninCorpTitle[n] = text;
    }
}

bool Takes(int col, const QString &text)
{
    return (col != CodeCol && col != NumberCol) || allDigits(text) || !MdlMain::TextToNumber(text);
}

int ImeMode(int col)
{
    return col == CodeCol || col == NumberCol ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana;
}

}  // namespace Kennin

bool IsPermitColumn(bool kennin, int col)
{
    return kennin ? col == Kennin::CodeCol || col == Kennin::NumberCol
                  : col == Kogaisya::CodeCol || col == Kogaisya::NumberCol;
}

std::optional<platform::intake::Kind> ValueKind(bool kennin, int col)
{
    return IsPermitColumn(kennin, col) ? std::optional(platform::intake::Kind::Value) : std::nullopt;
}

bool AcceptsCharacter(bool kennin, int col, QChar c)
{
    return !IsPermitColumn(kennin, col) || c < u'０' || c > u'９';
}

}  // namespace GyotaiSheet
