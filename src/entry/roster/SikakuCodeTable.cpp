#include "entry/roster/SikakuCodeTable.h"

#include "entry/company/CodeTables.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "resources/StringTable.h"
#include "shell/DocumentFormMembers.h"

#include <array>

namespace SikakuCodeTable {

namespace {

struct TabRange {
    const char16_t *caption;
    const char *key;
    int first;
    int last;
};

// Entries of a tab are a run of k; the fifth holds only the table's last entry.
constexpr std::array<TabRange, TabCount> Tabs = {{
    {u"1建設業法", "kensetu", 0, 15},
    {u"2建築士法", "kentiku", 16, 18},
    {u"3技術士法", "gijutu", 19, 32},
    {u"4電気工事士法・電気事業法", "denki", 33, 35},
    {u"5電気通信事業法", "dentu", 106, 106},
    {u"6消防法", "syobo", 36, 37},
    {u"7職業能力開発促進法", "noryoku", 38, 96},
    {u"8水道法", "suido", 97, 97},
    {u"9その他", "sonota", 98, 105},
}};

bool inTable(int k) { return k >= 0 && k < Count; }

}  // namespace

int NameId(int k) { return 10000 + k; }
int CodeId(int k) { return 10200 + k; }

QString Name(int k) { return inTable(k) ? LoadResString(NameId(k)) : QString(); }
QString Code(int k) { return inTable(k) ? LoadResString(CodeId(k)) : QString(); }
qint32 CodeValue(int k) { return Code(k).toInt(); }

QStringList Codes()
{
    QStringList codes;
    for (int k = 0; k < Count; ++k)
        codes << Code(k);
    return codes;
}

int IndexOfCode(qint64 code)
{
    if (code <= 0)
        return -1;
    for (int k = 0; k < Count; ++k)
        if (CodeValue(k) == code)
            return k;
    return -1;
}

QString NameOfCode(qint64 code) { return Name(IndexOfCode(code)); }

QString FormatCode(qint64 code) { return mdlMeiboGrid::FormatCode(code, 3); }

QString EntryText(int k) { return inTable(k) ? Code(k) + QLatin1Char(' ') + Name(k) : QString(); }

QString TabCaption(int t) { return t >= 0 && t < TabCount ? QString::fromUtf16(Tabs[size_t(t)].caption) : QString(); }
QString TabKey(int t) { return t >= 0 && t < TabCount ? QString::fromLatin1(Tabs[size_t(t)].key) : QString(); }

QList<int> TabEntries(int t)
{
    QList<int> entries;
    if (t < 0 || t >= TabCount)
        return entries;
    for (int k = Tabs[size_t(t)].first; k <= Tabs[size_t(t)].last; ++k)
        entries << k;
    return entries;
}

int TabOf(int k)
{
    for (int t = 0; t < TabCount; ++t)
        if (k >= Tabs[size_t(t)].first && k <= Tabs[size_t(t)].last)
            return t;
    return -1;
}

QList<int> TabOrder()
{
    QList<int> order;
    for (int t = 0; t < TabCount; ++t)
        order << TabEntries(t);
    return order;
}

std::optional<SearchHit> FindNext(const QString &text, SearchPosition &position)
{
    for (int t = std::max(position.tab, 0); t < TabCount; ++t) {
        const QList<int> entries = TabEntries(t);
        for (int e = t == position.tab ? std::max(position.entry, 0) : 0; e < entries.size(); ++e) {
            if (EntryText(entries[e]).contains(text, Qt::CaseSensitive)) {
                position = {t, e + 1};
                return SearchHit{t, e, entries[e]};
            }
        }
    }
    position = {};
    return std::nullopt;
}

int StoreListMode(DocumentFormMembers &target, const QList<bool> &ticked)
{
    qint16 n = 0;
    for (int k : TabOrder())
        if (k < ticked.size() && ticked[k])
            n = qint16(n + target.SetSikakuCode(n, Code(k)));
    target.DelSikakuCode(n);
    return n;
}

QList<qint32> SingleModeCodes(const QList<bool> &ticked)
{
    QList<qint32> codes;
    for (int k = 0; k < Count && k < ticked.size() && codes.size() < Slots; ++k)
        if (ticked[k])
            codes << CodeValue(k);
    return codes;
}

}  // namespace SikakuCodeTable

namespace GyosyuPicks {

QString EntryText(int i)
{
    const QString code = GyosyuCodeTable::Code(i);
    return code.isEmpty() ? QString() : code + QLatin1Char(' ') + GyosyuCodeTable::Name(i);
}

QString FormatCode(qint64 code) { return mdlMeiboGrid::FormatCode(code, 2); }

QString NameOfCode(qint64 code)
{
    return code >= 1 && code <= GyosyuCodeTable::Count ? GyosyuCodeTable::Name(int(code - 1)) : QString();
}

int StoreListMode(DocumentFormMembers &target, const QList<bool> &ticked)
{
    qint32 n = 0;
    for (int i = 0; i < GyosyuCodeTable::Count && i < ticked.size() && n < 2; ++i)
        if (ticked[i])
            n += target.SetGyoshuCode(n, i + 1);
    target.DelGyosyuCode(n);
    return n;
}

QList<qint32> SingleModeCodes(const QList<bool> &ticked)
{
    QList<qint32> codes;
    for (int i = 0; i < GyosyuCodeTable::Count && i < ticked.size() && codes.size() < 2; ++i)
        if (ticked[i])
            codes << i + 1;
    return codes;
}

}  // namespace GyosyuPicks
