#include "data/mdlInitialize.h"

#include "platform/Clock.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"

#include <QDate>

#include <new>

namespace mdlInitialize {

namespace {

constexpr int kSumRowCaption = 2132;       // "合　　　計"
constexpr int kFirstDestination = 16500;   // "省#大臣" and the eight after it
constexpr int kDestinationTexts = 9;

struct EraOfDate {
    QString name;
    int year = 0;
};

EraOfDate eraOf(const QDate &date)
{
    const basInputDate::Era *era = basInputDate::EraOfDate(date);
    return era ? EraOfDate{era->name, basInputDate::EraYearOf(date)} : EraOfDate{};
}

QString otherCaption(int i)
{
    return QStringLiteral("その他%1").arg(i + 1);
}

// Today as an EraDate without the era name, as new documents show it.
EraDate todayWithoutEra()
{
    const QDate today = platform::clock::today();
    EraDate d;
    d.Year = qint16(eraOf(today).year);
    d.Month = quint8(today.month());
    d.Day = quint8(today.day());
    return d;
}

}  // namespace

void InitAllData(RecordSet &set)
{
    // A reset that fails (no memory) leaves its record as far as it got; the others still run.
    using Reset = void (*)(RecordSet &);
    static const Reset resets[] = {
        InitSinseiData, InitGyotaiData, InitSikakuSyokuinData, InitKibouData, InitEigyoData,
        InitJVData, InitKeisinKekkaData, InitHenkouData, InitBetuData, InitMeiboData,
        InitKojiUtiData, InitKojiUtiOtherData, InitKihonData, InitTeiData, InitTaxData,
        InitGaitouUmu, InitReserveData, InitKessankiData, InitRegisteredAddressData,
        InitKyokaGyoshuData,
    };
    for (Reset reset : resets) {
        try {
            reset(set);
        } catch (const std::bad_alloc &) {
        }
    }
}

void InitAllData()
{
    InitAllData(gRecordSet);
}

void InitSinseiData(RecordSet &set)
{
    SinseiData &s = set.gSinseiData;
    s = SinseiData{};
    s.ShinseiKubun[0] = vbTrue;
    s.ShinseiDate = todayWithoutEra();
    for (int i = 0; i < 30; ++i)
        s.KosyuNo[size_t(i)] = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    s.KosyuName[29] = LoadResString(kSumRowCaption);
    for (int i = 0; i < 10; ++i)
        s.OtherName[size_t(i)] = otherCaption(i);

    // The completed-work periods default to the last two fiscal years ending in March: April two
    // years back to March of this year. Each date takes the era it falls in, so that the years
    // just after a change of era do not come out as year 0 or below.
    const int thisYear = platform::clock::today().year();
    struct Period {
        int yearsBack;
        int month;
    };
    static const Period periods[4] = {{2, 4}, {1, 4}, {1, 3}, {0, 3}};
    for (int k = 0; k < 4; ++k) {
        const EraOfDate era = eraOf(QDate(thisYear - periods[k].yearsBack, periods[k].month, 1));
        EraDate &d = s.KessanDate[size_t(k)];
        d.Era = era.name;
        d.Year = qint16(era.year);
        d.Month = quint8(periods[k].month);
        d.Day = 0;
    }
}

void InitGyotaiData(RecordSet &set)
{
    set.gGyotaiData = GyotaiData{};
    set.gGyotaiData.NashiPrint = 1;
}

void InitSikakuSyokuinData(RecordSet &set)
{
    SikakuSyokuinData &s = set.gSikakuSyokuinData;
    s = SikakuSyokuinData{};
    for (SikakuCell &c : s.Cell1)
        c.Include = vbTrue;
    for (SikakuCell &c : s.Cell4)
        c.Include = vbTrue;
    for (SikakuCell &c : s.Cell3)
        c.Include = vbTrue;
    for (SikakuCell &c : s.Cell2)
        c.Include = vbTrue;
}

void InitKibouData(RecordSet &set)
{
    set.gKibouList.fill(KibouData{});
}

void InitEigyoData(RecordSet &set)
{
    set.gEigyoHeaderData = EigyoHeaderData{};
    set.gEigyoHeaderData.Count = 20;
    for (int i = 0; i < 3; ++i)
        set.gEigyoHeaderData.OtherName[size_t(i)] = otherCaption(i);
    set.gEigyoList = QList<EigyoData>(20);
}

void InitJVData(RecordSet &set)
{
    set.gJVData = JVData{};
    set.gJVData.Syokuin[0].Spare[0] = QStringLiteral("1");
}

void InitKeisinKekkaData(RecordSet &set)
{
    KeisinKekkaData &k = set.gKeisinKekkaData;
    k = KeisinKekkaData{};
    for (KeisinRow &row : k.Row)
        row.Print = vbTrue;
    k.KoyoHoken = 1;
    k.KenkoHoken = 1;
    k.Kentaikyo = 1;
    k.TaisyokuIchiji = 1;
    k.KigyoNenkin = 1;
    k.HoteigaiRosai = 1;
}

void InitHenkouData(RecordSet &set)
{
    HenkouData &h = set.gHenkouData;
    h = HenkouData{};
    h.TodokeDate = todayWithoutEra();
    for (int i = 0; i < 2; ++i)
        h.OtherName[size_t(i)] = otherCaption(i);
}

void InitBetuData(RecordSet &set)
{
    set.gBetuData = BetuData{};
}

std::array<QString, 11> DefaultMeiboOtherNames()
{
    std::array<QString, 11> names;
    for (int i = 0; i < 9; ++i)
        names[size_t(i)] = otherCaption(i);
    names[9] = QStringLiteral("経験年数");
    return names;
}

std::array<QString, 6> DefaultMeiboBunruiNames()
{
    return {QStringLiteral("分類1"), QStringLiteral("分類2"), QStringLiteral("分類3"),
            QStringLiteral("事務"), QString(), QString()};
}

void InitMeiboData(RecordSet &set)
{
    set.gMeiboOtherNames = DefaultMeiboOtherNames();
    set.gMeiboBunruiNames = DefaultMeiboBunruiNames();
    set.gMeiboList = QList<MeiboRecord>(50);
    set.gMeiboCount = 50;
    set.gMeiboOrder.clear();
    for (int i = 0; i < 50; ++i)
        set.gMeiboOrder.append(i);
}

void InitKojiUtiData(RecordSet &set)
{
    set.gKojiUtiCount = 1;
    set.gKojiUtiList = QList<KojiUtiData>(1);
}

void InitKojiUtiOtherData(RecordSet &set)
{
    set.gKojiUtiOtherList = QList<KojiUtiOtherData>(1);
}

void InitKihonData(RecordSet &set)
{
    set.gKihonData = KihonData{};
    set.gKihonOtherData = KihonOtherData{};
}

TeiData SplitDestination(const QString &text)
{
    TeiData t;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0) {
        t.Daihyo = text;
    } else {
        t.Kikan = text.left(hash);
        t.Daihyo = text.mid(hash + 1);
    }
    return t;
}

void InitTeiData(RecordSet &set)
{
    set.gTeiCount = 30;
    set.gTeiList = QList<TeiData>(30);
    for (int i = 0; i < kDestinationTexts; ++i) {
        // Entries missing from the string table leave their rows empty.
        const QString text = LoadResString(kFirstDestination + i);
        if (!text.isEmpty())
            set.gTeiList[i] = SplitDestination(text);
    }
}

void InitTaxData(RecordSet &set)
{
    TaxData &t = set.gTaxData;
    t = TaxData{};
    t.SeikyuDate = todayWithoutEra();
    t.Maisu = 1;
    t.Purpose[2] = vbTrue;
}

void InitGaitouUmu(RecordSet &set)
{
    set.gGaitouUmu.fill(0);
}

void InitReserveData(RecordSet &set)
{
    set.gReserveData = ReserveData{};
}

void InitKessankiData(RecordSet &set)
{
    set.gKessankiData = KessankiData{};
}

void InitRegisteredAddressData(RecordSet &set)
{
    set.gRegisteredAddressData = RegisteredAddressData{};
}

void InitKyokaGyoshuData(RecordSet &set)
{
    set.gKyokaGyoshuData = KyokaGyoshuData{};
}

}  // namespace mdlInitialize
