#include "entry/company/CodeTables.h"

#include "data/Records.h"
#include "resources/StringTable.h"

namespace {

constexpr int kGyosyuFirstId = 2100;
constexpr int kGyosyuExtraCount = 4;  // 2128-2131
constexpr int kKosyuFirstId = 12000;
constexpr int kBukyokuFirstId = 380;

QString nameIn(int index, int count, int firstId)
{
    return index >= 0 && index < count ? LoadResString(firstId + index) : QString();
}

}  // namespace

namespace GyosyuCodeTable {

QString Code(int index)
{
    if (index < 0 || index >= Count)
        return QString();
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

int NameId(int index)
{
    return kGyosyuFirstId + index;
}

QString Name(int index)
{
    return nameIn(index, Count, kGyosyuFirstId);
}

QStringList Names()
{
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << Name(i);
    return names;
}

QStringList ExtraNames()
{
    QStringList names;
    for (int i = 0; i < kGyosyuExtraCount; ++i)
        names << LoadResString(kGyosyuFirstId + Count + i);
    return names;
}

}  // namespace GyosyuCodeTable

namespace KosyuKubunTable {

int NameId(int index)
{
    return kKosyuFirstId + index;
}

QString Name(int index)
{
    return nameIn(index, OtherIndex + 1, kKosyuFirstId);
}

}  // namespace KosyuKubunTable

namespace BukyokuTable {

int NameId(int index)
{
    return kBukyokuFirstId + index;
}

QString Name(int index)
{
    return nameIn(index, Count, kBukyokuFirstId);
}

}  // namespace BukyokuTable

namespace CodeTables {

void InitKokkosyoItems(SinseiData &sinsei)
{
    constexpr int kOtherRow = 28;
    for (int row = 0; row <= kOtherRow; ++row)
        sinsei.Kosyu(row, 1) = row < KosyuKubunTable::Count ? KosyuKubunTable::Name(row) : QString();
    sinsei.Kosyu(kOtherRow, 1) = KosyuKubunTable::Name(KosyuKubunTable::OtherIndex);
    for (size_t k = 0; k < sinsei.BukyokuName.size(); ++k)
        sinsei.BukyokuName[k] = BukyokuTable::Name(int(k));
}

}  // namespace CodeTables
