#include "import/QdtFileBuilder.h"

namespace qdtfixture {

using testsupport::ByteBuilder;

QByteArray Empty()
{
    return ByteBuilder().i16(0);
}

QByteArray Long(qint32 v)
{
    return ByteBuilder().i16(3).i32(v);
}

QByteArray Double(double v)
{
    return ByteBuilder().i16(5).f64(v);
}

QByteArray Text(const QString &v)
{
    return ByteBuilder().i16(8).str(v);
}

namespace {

void strings(ByteBuilder &b, int count)
{
    b.strs(count);
}

void variants(ByteBuilder &b, int count, const QMap<int, QByteArray> &set = {}, int first = 0)
{
    for (int i = 0; i < count; ++i)
        b.raw(set.value(first + i, Empty()));
}

template <size_t N>
void texts(ByteBuilder &b, const std::array<QString, N> &a)
{
    for (const QString &s : a)
        b.str(s);
}

void zip(ByteBuilder &b, const ZipNo &z)
{
    b.str(z.Ue).str(z.Sita);
}

void tel(ByteBuilder &b, const TelNo &t)
{
    b.str(t.Sigai).str(t.Kyoku).str(t.Bango);
}

void kihon(ByteBuilder &b, const KihonData &k)
{
    b.str(k.KessanKi);
    texts(b, k.Dates);
    b.str(k.ApfHead);
    texts(b, k.CorpName);
    texts(b, k.CorpKana);
    zip(b, k.Zip);
    texts(b, k.Address);
    texts(b, k.ApfTitle);
    texts(b, k.ApfName);
    texts(b, k.ApfKana);
    b.str(k.ChSection).str(k.ChName).str(k.ChKana);
    tel(b, k.ChTel);
    tel(b, k.ChFax);
    b.str(k.ApfPlace);
    texts(b, k.Other);
    texts(b, k.KyokaNo);
    b.u8(k.KyokaKind[0]).u8(k.KyokaKind[1]);
    b.str(k.KyokaBango).str(k.KyokaDate).str(k.Mail);
    tel(b, k.Tel);
    tel(b, k.Fax);
}

void staff(ByteBuilder &b, const MeiboRecord &m)
{
    b.str(m.SyokuinNo);
    texts(b, m.Name);
    b.str(m.BirthDate).str(m.SaiyoDate);
    for (qint32 v : m.SikakuCode)
        b.i32(v);
    b.str(m.SikakuNo).str(m.Sex);
    for (qint32 v : m.GyosyuCode)
        b.i32(v);
    b.str(m.Title).str(m.School).str(m.Gakka);
    texts(b, m.MenkyoName);
    texts(b, m.MenkyoDate);
    b.str(m.Keireki);
    texts(b, m.Keiken);
    b.str(m.Syokusyu).str(m.Biko);
    texts(b, m.Bunrui);
    b.i16(m.Jokin);
    b.str(m.Eigyosyo).str(m.Address);
    texts(b, m.Other);
    for (quint8 v : m.SenninClass)
        b.u8(v);
    for (quint8 v : m.SenninClass2)
        b.u8(v);
    for (qint16 v : m.SenninCode)
        b.i16(v);
}

void bunseki(ByteBuilder &b, const Period &p)
{
    b.str(QString());                                       // 1
    b.str(p.permitA).strs(3);                               // 2
    b.zeros(2);                                             // 3
    b.str(p.permitB).str(QString());                        // 4
    b.zeros(3).u8(p.kind).zeros(3);                         // 5
    b.str(p.shogoKana).str(p.daihyoKana);                   // 6
    b.str(p.shogo);                                         // 7
    tel(b, p.tel);                                          // 8
    b.str(p.daihyo);                                        // 9
    zip(b, p.zip);                                          // 10
    b.i32(p.cityCode);                                      // 11
    b.str(p.address);                                       // 12
    b.str(p.extraAmount).str(QString());                    // 13
    b.str(p.waribiki).str(QString());                       // 14
    for (qint32 v : p.counts)                               // 15
        b.i32(v);
}

void shinsa(ByteBuilder &b, const Entry &e)
{
    for (quint8 v : e.kyoka)                                // 1: permit flags, review flags, unused
        b.u8(v);
    b.zeros(56);
    variants(b, 4);                                         // 2
    b.zeros(2);                                             // 3
    b.zeros(4).i16(e.eigyoNensu).zeros(4);                  // 4
    b.zeros(4);                                             // 5
    b.str(QString());                                       // 6
    for (quint8 v : e.roudou)                               // 7
        b.u8(v);
    ByteBuilder safety;                                     // 8
    safety.zeros(96).f32(e.deaths[0]).zeros(4).f32(e.deaths[1]).zeros(4);
    safety.f32(e.injuries[0]).zeros(4).f32(e.injuries[1]).zeros(4);
    safety.i16(e.keiri[0]).i16(e.keiri[1]).i16(e.keiri[2]);
    b.raw(safety.bytes());
    strings(b, 30);                                         // 9
    for (int i = 0; i < 8; ++i)                             // 10
        b.zeros(8).strs(4);
    variants(b, 99, e.kansei);                              // 11
    b.zeros(14 * 4);                                        // 12
    strings(b, 160);                                        // 13
    b.u8(e.heikinKind);                                     // 14
    b.zeros(2);                                             // 15
}

void technical(ByteBuilder &b, const Entry &e)
{
    b.i16(0).i16(e.pages);                                  // 8c
    const int pages = e.pages > 0 ? e.pages : 0;
    // The array descriptor: two dimensions, (pages, lower bound 0), (20 rows, lower bound 0).
    b.i16(2).i32(pages).i32(0).i32(20).i32(0);
    for (int row = 0; row < 20; ++row) {
        for (int page = 0; page < pages; ++page) {
            const int n = 20 * page + row;
            const TechnicalStaff s = n < e.staff.size() ? e.staff[n] : TechnicalStaff{};
            texts(b, s.name);
            b.str(s.birth).str(QString());
            for (qint16 v : s.sikaku)
                b.i16(v);
            b.u8(s.gyosyu[0]).u8(s.gyosyu[1]);
            b.str(s.certificate);
            strings(b, 10);
        }
    }
    for (qint32 v : e.counts)
        b.i32(v);
}

void record9(ByteBuilder &b)
{
    strings(b, 1661 * 2);
    strings(b, 31 * 4);
    strings(b, 1616 * 2);
    b.zeros(1616);
    strings(b, 891 * 2);
    strings(b, 891 * 2);
    b.zeros(891);
    for (int n : {11, 21, 11, 41, 6}) {
        variants(b, n);
        strings(b, n);
        b.zeros(n);
    }
    for (int i = 0; i < 21; ++i) {
        b.str(QString());
        variants(b, 1);
        b.zeros(84);
        variants(b, 7);
    }
    b.zeros(4);
    variants(b, 4);
    variants(b, 246);
    strings(b, 246);
    variants(b, 126);
    strings(b, 126);
}

void other(ByteBuilder &b, const Other &o)
{
    b.i16(0).str(QString()).i16(o.hyotenY).raw(o.jikoShihon).i32(o.syokuin).i16(o.hyotenW);
    variants(b, 33);
    for (qint32 v : o.counts)
        b.i32(v);
}

}  // namespace

Built Build(const Fixture &f)
{
    Built built;
    ByteBuilder b;
    auto mark = [&](const QString &name) { built.offsets.insert(name, b.size()); };

    mark(QStringLiteral("1"));
    if (f.headerText.isEmpty())
        b.str(QStringLiteral("QDT"));
    else
        b.raw(f.headerText);
    b.zeros(4);
    mark(QStringLiteral("2"));
    kihon(b, f.kihon);
    mark(QStringLiteral("3"));
    texts(b, f.kessanki.KiNo);
    texts(b, f.kessanki.KessanFrom);
    texts(b, f.kessanki.KessanTo);
    texts(b, f.kessanki.RiekiDate);
    mark(QStringLiteral("4"));
    zip(b, f.registered.Zip);
    texts(b, f.registered.Address);
    b.str(f.registered.AddressKana1).str(f.registered.AddressKana2);
    texts(b, f.registered.Spare);
    mark(QStringLiteral("5"));
    for (qint32 v : f.kyoka.Kind)
        b.i32(v);
    texts(b, f.kyoka.Date);
    mark(QStringLiteral("6"));
    b.i32(f.staffCount.value_or(qint32(f.staff.size())));
    for (const MeiboRecord &m : f.staff)
        staff(b, m);

    for (int p = 0; p < 5; ++p) {
        const Period &period = f.periods[size_t(p)];
        mark(QStringLiteral("7a%1").arg(p));
        for (quint8 v : period.hikiate)
            b.u8(v);
        mark(QStringLiteral("7b%1").arg(p));
        variants(b, 121 + 81 + 41 + 41 + 21, period.hojin);
        strings(b, 131 + 91 + 41 + 41);
        mark(QStringLiteral("7c%1").arg(p));
        variants(b, 61 + 61, period.kojin);
        strings(b, 61 + 61);
        mark(QStringLiteral("7d%1").arg(p));
        strings(b, 78 + 30 + 12 + 12 + 12);
        mark(QStringLiteral("7e%1").arg(p));
        bunseki(b, period);
        mark(QStringLiteral("7f%1").arg(p));
        b.strs(3).zeros(24).str(period.kessanKind).strs(2).strs(3);
    }

    for (int e = 0; e < 3; ++e) {
        const Entry &entry = f.entries[size_t(e)];
        mark(QStringLiteral("8a%1").arg(e));
        shinsa(b, entry);
        mark(QStringLiteral("8b%1").arg(e));
        b.zeros(16).strs(3).zeros(4).strs(1).zeros(4).strs(3).zeros(12).strs(2);
        b.zeros(6 * 4);
        strings(b, 128 + 8 + 32);
        mark(QStringLiteral("8c%1").arg(e));
        technical(b, entry);
    }

    mark(QStringLiteral("9"));
    record9(b);
    for (int p = 0; p < 5; ++p) {
        mark(QStringLiteral("10-%1").arg(p));
        variants(b, 210, f.periods[size_t(p)].hojinFuzoku);
        strings(b, 210);
        variants(b, 147, f.periods[size_t(p)].kojinFuzoku);
        strings(b, 147);
    }
    mark(QStringLiteral("11"));
    b.zeros(2 + 5);
    variants(b, 1);
    b.zeros(42);                                            // 12
    mark(QStringLiteral("13"));
    for (qint32 v : f.wItems)
        b.i32(v);
    b.zeros(44);                                            // 14
    mark(QStringLiteral("15"));
    strings(b, 3 * 28 * 4 * 21);
    mark(QStringLiteral("16"));
    strings(b, 15 * 16);
    mark(QStringLiteral("17"));
    strings(b, 160);
    b.zeros(4 + 40 + 48 + 8);
    variants(b, 99);
    strings(b, 160);
    mark(QStringLiteral("18"));
    b.zeros(260);
    mark(QStringLiteral("19"));
    b.u8(0).u8(f.genkaRound);
    mark(QStringLiteral("20"));
    b.i32(f.listCount);
    strings(b, f.listCount > 0 ? f.listCount : 0);
    mark(QStringLiteral("21"));
    b.i16(f.otherCount);
    for (int i = 0; i <= f.otherCount; ++i)
        other(b, i < f.others.size() ? f.others[i] : Other{});
    mark(QStringLiteral("22"));
    b.strs(3).zeros(12);
    mark(QStringLiteral("23"));
    for (qint32 v : f.betsuFlags)
        b.i32(v);
    mark(QStringLiteral("24"));
    strings(b, 21 * 81);
    mark(QStringLiteral("25"));
    for (int i = 0; i < 21; ++i) {
        strings(b, 51);
        variants(b, 1071, i == 0 ? QMap<int, QByteArray>{{1023, f.betsuAmount}} : QMap<int, QByteArray>{});
        strings(b, 5);
    }
    if (f.withOther) {
        mark(QStringLiteral("26"));
        texts(b, f.kihonOther.Other);
        for (const platform::VbVariant &v : f.kihonOther.SpareVar)
            b.raw(v.isEmpty() ? Empty() : Text(v.toString()));
        for (qint32 v : f.kihonOther.SpareLong)
            b.i32(v);
        texts(b, f.reserve.SpareString);
        variants(b, 51);
        for (qint32 v : f.reserve.SpareLong)
            b.i32(v);
    }
    mark(QStringLiteral("end"));
    built.bytes = b.bytes();
    return built;
}

}  // namespace qdtfixture
