#include "entry/roster/HenkouSheet.h"

#include "data/Records.h"
#include "designer/DesignValues.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "print/data/vbFormat.h"
#include "shell/basInputDate.h"
#include "shell/mdlIMEMode.h"

#include <array>
#include <limits>

namespace HenkouSheet {

namespace {

using mdlIMEMode::ImeDisable;
using mdlIMEMode::ImeHiragana;

constexpr std::array<Item, InputCount> Items = {{
    {2, ImeDisable, true, 670},     // notice year
    {2, ImeDisable, true, 670},     // month
    {2, ImeDisable, true, 670},     // day
    {22, ImeHiragana, false, 671},  // addressee
    {14, ImeHiragana, false, 672},  // 登録部局名
    {14, ImeHiragana, false, 673},  // 登録工事種別名
    {2, ImeDisable, true, 674},     // certification year
    {2, ImeDisable, true, 674},     // month
    {2, ImeDisable, true, 674},     // day
    {15, ImeDisable, true, 675},    // 業者コード
    {3, ImeDisable, true, 676},     // postcode, upper
    {4, ImeDisable, true, 676},     // lower
    {27, ImeHiragana, false, 677},  // address, line 1
    {27, ImeHiragana, false, 677},  // line 2
    {20, ImeHiragana, false, 678},  // 商号又は名称
    {10, ImeHiragana, false, 680},  // 代表者氏名
    {100, ImeHiragana, false, 687}, // attachments
}};

const Item NoRule{0, 0, false, 0};

// The largest value a date part takes on leaving.
int partLimit(int n)
{
    switch (n) {
    case NoticeMonth:
    case NinteiMonth: return 12;
    case NoticeDay:
    case NinteiDay: return 31;
    default: return std::numeric_limits<int>::max();
    }
}

EraDate *dateOf(HenkouData &h, int n)
{
    if (n >= NoticeYear && n <= NoticeDay)
        return &h.TodokeDate;
    if (n >= NinteiYear && n <= NinteiDay)
        return &h.NinteiDate;
    return nullptr;
}

QString *textOf(HenkouData &h, SinseiData &s, int n)
{
    switch (n) {
    case Addressee: return &s.ApfPlace;
    case Bukyoku: return &h.Bukyoku;
    case Kosyu: return &h.Kosyu;
    case GyosyaCode: return &h.GyosyaCode;
    case ZipUpper: return &h.Zip.Ue;
    case ZipLower: return &h.Zip.Sita;
    case Address1: return &h.Address[0];
    case Address2: return &h.Address[1];
    case CorpName: return &h.CorpName;
    case ApfName: return &h.ApfName;
    case Tenpu: return &h.Tenpu;
    default: return nullptr;
    }
}

template <class T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

const Item &ItemRule(int n) { return n >= 0 && n < InputCount ? Items[size_t(n)] : NoRule; }

bool IsDatePart(int n) { return (n >= NoticeYear && n <= NoticeDay) || (n >= NinteiYear && n <= NinteiDay); }

QString ItemText(const HenkouData &h, const SinseiData &s, int n)
{
    if (IsDatePart(n)) {
        const EraDate *d = dateOf(const_cast<HenkouData &>(h), n);
        const int part = (n % 3 == 0) ? d->Year : ((n % 3 == 1) ? d->Month : d->Day);
        return part == 0 ? QString() : QString::number(part);
    }
    const QString *text = textOf(const_cast<HenkouData &>(h), const_cast<SinseiData &>(s), n);
    return text ? *text : QString();
}

QString CheckedText(int n, const QString &text)
{
    const QString trimmed = text.trimmed();
    const bool datePart = IsDatePart(n);
    const bool code = n == GyosyaCode || n == ZipUpper || n == ZipLower;
    if ((!datePart && !code) || trimmed.isEmpty())
        return trimmed;
    const std::optional<double> v = vbFormat::parseNumber(trimmed);
    if (!v)
        return QString();
    if (datePart && (*v < 1 || *v > partLimit(n)))
        return QString();
    if (code && *v < 0)
        return QString();
    return trimmed;
}

bool SaveItem(HenkouData &h, SinseiData &s, int n, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (EraDate *d = dateOf(h, n)) {
        const std::optional<int64_t> v = trimmed.isEmpty() ? std::optional<int64_t>(0) : designValues::PlainDigits(trimmed);
        if (!v)
            return false;
        switch (n % 3) {
        case 0:
            return *v <= std::numeric_limits<qint16>::max() && assign(d->Year, qint16(*v));
        case 1:
            return *v <= 255 && assign(d->Month, quint8(*v));
        default:
            return *v <= 255 && assign(d->Day, quint8(*v));
        }
    }
    if (QString *field = textOf(h, s, n))
        return assign(*field, trimmed);
    return false;
}

bool HasKihonItems(const HenkouData &h)
{
    return !h.Zip.Ue.isEmpty() || !h.Zip.Sita.isEmpty() || !h.Address[0].isEmpty() || !h.Address[1].isEmpty() ||
           !h.CorpName.isEmpty() || !h.ApfTitle.isEmpty() || !h.ApfName.isEmpty();
}

// ----------------------------------------------------------------------------------- change table

namespace {

QString *cellOf(HenkouData &h, int col, int row)
{
    if (row < 1 || row > TableRows)
        return nullptr;
    HenkouRow &r = h.Row[size_t(row - 1)];
    switch (col) {
    case 1: return &r.Jiko;
    case 2: return &r.Before;
    case 3: return &r.After;
    case 4: return &r.HenkouDate;
    case 5: return &r.Other[0];
    case 6: return &r.Other[1];
    default: return nullptr;
    }
}

}  // namespace

QString CellText(const HenkouData &h, int col, int row)
{
    const QString *cell = cellOf(const_cast<HenkouData &>(h), col, row);
    return cell ? *cell : QString();
}

QString StoreCell(HenkouData &h, int col, int row, const QString &text)
{
    QString *cell = cellOf(h, col, row);
    if (!cell)
        return text;
    *cell = col == DateCol ? mdlMeiboGrid::ShortEraDate(text, false) : text.left(CellLimit);
    return *cell;
}

bool Takes(int col, const QString &text)
{
    return col != DateCol || text.isEmpty() || !mdlMeiboGrid::ShortEraDate(text, false).isEmpty();
}

bool HoldsValue(int col) { return col == DateCol; }

QString DialogDate(const QDate &date) { return basInputDate::FormatShortEraDate(date); }

int CellHint(int col)
{
    switch (col) {
    case 1: return 682;
    case 2: return 683;
    case 3: return 684;
    case 4: return 685;
    case 5:
    case 6: return 686;
    default: return 0;
    }
}

int CellImeMode(int col) { return col == DateCol ? ImeDisable : ImeHiragana; }

}  // namespace HenkouSheet
