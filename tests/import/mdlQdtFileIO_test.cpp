#include "import/QdtFileBuilder.h"
#include "import/mdlQdtFileIO.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qdtfixture;
using testsupport::ByteBuilder;

namespace {

DataFileResult readBytes(const QByteArray &bytes, QdtRecordSet &set, qint32 withOther = 3)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return mdlQdtFileIO::ReadQdtFile(buffer, withOther, set);
}

QString writeFile(const QByteArray &bytes)
{
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("c.qdt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Import records that a failed read must leave exactly as they are.
QdtRecordSet sentinel()
{
    QdtRecordSet s;
    s.gQdtKihonData.CorpName[0] = QStringLiteral("前の会社");
    s.gQdtMeiboCount = 1;
    s.gQdtMeiboList = QList<MeiboRecord>(1);
    s.gQdtMeiboList[0].SyokuinNo = QStringLiteral("7");
    s.gQdtTashaCount = 0;
    s.gQdtTashaList = QList<QdtTashaData>(1);
    s.gQdtKihonOtherData.Other[0] = QStringLiteral("前のその他");
    return s;
}

Fixture sample()
{
    Fixture f;
    f.kihon.CorpName[0] = QStringLiteral("株式会社テスト建設");
    f.kihon.KyokaNo = {QStringLiteral("13"), QStringLiteral("16")};
    f.kihon.KyokaKind = {1, 2};
    f.kihon.KyokaBango = QStringLiteral("123456");
    f.kihon.Fax = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    f.kessanki.KessanFrom[0] = QStringLiteral("令和05年04月01日");
    f.registered.AddressKana2 = QStringLiteral("ヨミ");
    f.kyoka.Kind[27] = 2;
    f.kyoka.Date[30] = QStringLiteral("最後");
    f.staff = QList<MeiboRecord>(2);
    f.staff[0].SyokuinNo = QStringLiteral("12");
    f.staff[1].Name = {QStringLiteral("山田"), QStringLiteral("花子"), QStringLiteral("ヤマダ"), QStringLiteral("ハナコ")};
    f.staff[1].Jokin = 2;
    f.staff[1].SenninCode[7] = 42;
    Period &p = f.periods[0];
    p.hojin[121 + 38] = Long(5000);
    p.permitA = QStringLiteral("国土交通大臣");
    p.permitB = QStringLiteral("000123");
    p.kind = 2;
    p.shogoKana = QStringLiteral("テストケンセツ");
    p.daihyoKana = QStringLiteral("ダイヒョウ");
    p.tel = {QStringLiteral("03"), QStringLiteral("0000"), QStringLiteral("1111")};
    p.zip = {QStringLiteral("100"), QStringLiteral("0001")};
    p.cityCode = 13101;
    p.counts[4] = 15;
    p.counts[8] = 20;
    p.kessanKind = QStringLiteral("3");
    f.periods[4].waribiki = QStringLiteral("250");
    f.periods[2].hojinFuzoku[63] = Long(9);
    Entry &e = f.entries[0];
    e.kyoka[27] = 1;
    e.eigyoNensu = 42;
    e.roudou = {1, 0, 3, 2, 1, 0, 1};
    e.deaths = {1.0f, 0.0f};
    e.injuries = {2.5f, 4.0f};
    e.keiri = {2, 5, 1};
    e.kansei[33 * 2 + 32] = Long(777);
    e.heikinKind = 2;
    e.pages = 2;
    e.staff = QList<TechnicalStaff>(40);
    e.staff[21].name[0] = QStringLiteral("二頁一行");
    e.staff[21].sikaku[4] = 113;
    e.staff[21].gyosyu = {3, 27};
    e.counts[86] = 99;
    f.wItems[3] = 1;
    f.genkaRound = 1;
    f.listCount = 3;
    f.otherCount = 2;
    f.others = QList<Other>(3);
    f.others[2].hyotenY = 812;
    f.others[2].jikoShihon = Long(-300);
    f.others[2].counts[98] = 4;
    f.betsuFlags[20] = 1;
    f.betsuAmount = Double(12.5);
    f.kihonOther.Other[6] = QStringLiteral("その他10");
    f.reserve.SpareLong[50] = 8;
    return f;
}

}  // namespace

TEST(QdtFileRead, NamedFieldsReadBack)
{
    QdtRecordSet s;
    ASSERT_TRUE(readBytes(Build(sample()).bytes, s).ok());

    EXPECT_EQ(s.gQdtKihonData.CorpName[0], QStringLiteral("株式会社テスト建設"));
    EXPECT_EQ(s.gQdtKihonData.KyokaNo[1], QStringLiteral("16"));
    EXPECT_EQ(s.gQdtKihonData.KyokaKind[1], 2);
    EXPECT_EQ(s.gQdtKihonData.KyokaBango, QStringLiteral("123456"));
    EXPECT_EQ(s.gQdtKihonData.Fax.Bango, QStringLiteral("5678"));
    EXPECT_EQ(s.gQdtKessankiData.KessanFrom[0], QStringLiteral("令和05年04月01日"));
    EXPECT_EQ(s.gQdtRegisteredAddressData.AddressKana2, QStringLiteral("ヨミ"));
    EXPECT_EQ(s.gQdtKyokaGyoshuData.Kind[27], 2);
    EXPECT_EQ(s.gQdtKyokaGyoshuData.Date[30], QStringLiteral("最後"));

    ASSERT_EQ(s.gQdtMeiboCount, 2);
    ASSERT_EQ(s.gQdtMeiboList.size(), 2);
    EXPECT_EQ(s.gQdtMeiboList[0].SyokuinNo, QStringLiteral("12"));
    EXPECT_EQ(s.gQdtMeiboList[1].Name[3], QStringLiteral("ハナコ"));
    EXPECT_EQ(s.gQdtMeiboList[1].Jokin, 2);
    EXPECT_EQ(s.gQdtMeiboList[1].SenninCode[7], 42);

    const QdtBunsekiData &b = s.gQdtBunseki[0];
    EXPECT_EQ(s.gQdtHojinZaimu[0].PL(38).toDouble(), 5000);
    EXPECT_EQ(b.PermitNoA(), QStringLiteral("国土交通大臣"));
    EXPECT_EQ(b.PermitNoB(), QStringLiteral("000123"));
    EXPECT_TRUE(b.IsIndividual());
    EXPECT_EQ(b.ShogoKana(), QStringLiteral("テストケンセツ"));
    EXPECT_EQ(b.DaihyoKana(), QStringLiteral("ダイヒョウ"));
    EXPECT_EQ(b.Tel.Bango, QStringLiteral("1111"));
    EXPECT_EQ(b.Zip.Sita, QStringLiteral("0001"));
    EXPECT_EQ(b.CityCode, 13101);
    EXPECT_EQ(b.Counts[4], 15);
    EXPECT_EQ(b.Counts[8], 20);
    EXPECT_EQ(s.gQdtKessan[0].KessanKind(), QStringLiteral("3"));
    EXPECT_EQ(s.gQdtBunseki[4].WaribikiText(), QStringLiteral("250"));
    EXPECT_EQ(s.gQdtHojinFuzoku[2].Amounts[63].toDouble(), 9);

    const QdtShinsaData &sh = s.gQdtShinsa[0];
    EXPECT_TRUE(sh.KyokaFlag(27));
    EXPECT_FALSE(sh.KyokaFlag(0));
    EXPECT_EQ(sh.EigyoNensu(), 42);
    EXPECT_EQ(sh.RoudouFukushi[2], 3);
    EXPECT_EQ(sh.Deaths(0), 1.0f);
    EXPECT_EQ(sh.Injuries(0), 2.5f);
    EXPECT_EQ(sh.Injuries(1), 4.0f);
    EXPECT_EQ(sh.KeiriCounts(0), 2);
    EXPECT_EQ(sh.KeiriCounts(1), 5);
    EXPECT_EQ(sh.KeiriCounts(2), 1);
    EXPECT_EQ(sh.Kansei(2, 32).toDouble(), 777);
    EXPECT_EQ(sh.HeikinKind, 2);

    // Stored column by column: staff 21 is page 1, row 1.
    EXPECT_EQ(s.gQdtGijutsuPages[0], 2);
    ASSERT_EQ(s.gQdtGijutsu[0].Staff.size(), 40);
    EXPECT_EQ(s.gQdtGijutsu[0].Staff[21].Name[0], QStringLiteral("二頁一行"));
    EXPECT_EQ(s.gQdtGijutsu[0].Staff[21].SikakuCode[4], 113);
    EXPECT_EQ(s.gQdtGijutsu[0].Staff[21].GyosyuCode[1], 27);
    EXPECT_EQ(s.gQdtGijutsu[0].GijutsuCounts[86], 99);

    EXPECT_EQ(s.gQdtWItems[3], 1);
    EXPECT_EQ(s.gQdtGenkaRound, 1);
    ASSERT_EQ(s.gQdtTashaCount, 2);
    ASSERT_EQ(s.gQdtTashaList.size(), 3);
    EXPECT_EQ(s.gQdtTashaList[2].HyotenY, 812);
    EXPECT_EQ(s.gQdtTashaList[2].JikoShihon.toDouble(), -300);
    EXPECT_EQ(s.gQdtTashaList[2].GijutsuCounts[98], 4);
    EXPECT_EQ(s.gQdtBetsuZaimuFlags[20], 1);
    EXPECT_EQ(s.gQdtBetsuZaimu[0].Amounts[1023].toDouble(), 12.5);
    EXPECT_EQ(s.gQdtKihonOtherData.Other[6], QStringLiteral("その他10"));
    EXPECT_EQ(s.gQdtReserveData.SpareLong[50], 8);
}

TEST(QdtFileRead, GoldenBytesOfTextsAndAmounts)
{
    Fixture f;
    f.headerText = testsupport::fromHex("02 00 82 A0");
    f.periods[0].hojin[0] = testsupport::fromHex("08 00 02 00 41 42");
    f.periods[0].hojin[1] = ByteBuilder().hex("06 00").i64(15000);
    QdtRecordSet s;
    ASSERT_TRUE(readBytes(Build(f).bytes, s).ok());
    EXPECT_EQ(s.gQdtHeader.Text, QStringLiteral("あ"));
    EXPECT_EQ(s.gQdtHojinZaimu[0].BS(0).type(), platform::VbVariant::String);
    EXPECT_EQ(s.gQdtHojinZaimu[0].BS(0).toString(), QStringLiteral("AB"));
    EXPECT_EQ(s.gQdtHojinZaimu[0].BS(1).type(), platform::VbVariant::Currency);
    EXPECT_EQ(s.gQdtHojinZaimu[0].BS(1).toDouble(), 1.5);
}

TEST(QdtFileRead, AnyHeaderTextAndACountOfOneOrZeroOthersRead)
{
    Fixture f;
    f.headerText = ByteBuilder().str(QStringLiteral("なんでも"));
    f.otherCount = 0;
    QdtRecordSet s;
    ASSERT_TRUE(readBytes(Build(f).bytes, s).ok());
    EXPECT_EQ(s.gQdtMeiboCount, 1);
    EXPECT_EQ(s.gQdtTashaCount, 0);
    EXPECT_EQ(s.gQdtTashaList.size(), 1);  // entry 0
}

TEST(QdtFileRead, WithoutOtherTheTrailingRecordsKeepTheirValues)
{
    Fixture f = sample();
    f.withOther = false;
    QdtRecordSet s = sentinel();
    ASSERT_TRUE(readBytes(Build(f).bytes, s, 0).ok());
    EXPECT_EQ(s.gQdtKihonOtherData.Other[0], QStringLiteral("前のその他"));
    EXPECT_EQ(s.gQdtKihonData.CorpName[0], QStringLiteral("株式会社テスト建設"));
}

// Every damaged file is refused and leaves the import records of the last good read untouched.
TEST(QdtFileRead, DamagedFilesChangeNothing)
{
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    QList<Case> cases;
    auto variant = [](auto &&change) {
        Fixture f = sample();
        change(f);
        return Build(f).bytes;
    };
    cases.append({"no staff", variant([](Fixture &f) { f.staffCount = 0; f.staff.clear(); })});
    cases.append({"negative staff", variant([](Fixture &f) { f.staffCount = -5; })});
    cases.append({"staff count beyond the file", variant([](Fixture &f) { f.staffCount = 2147483647; })});
    cases.append({"no pages", variant([](Fixture &f) { f.entries[1].pages = 0; })});
    cases.append({"negative pages", variant([](Fixture &f) { f.entries[2].pages = -1; })});
    cases.append({"others below 0", variant([](Fixture &f) { f.otherCount = -1; f.others.clear(); })});
    cases.append({"empty unused list", variant([](Fixture &f) { f.listCount = 0; })});
    cases.append({"negative unused list", variant([](Fixture &f) { f.listCount = -2; })});
    {
        Built b = Build(sample());
        // An amount of a kind the file never holds (an object).
        Fixture f = sample();
        f.periods[3].hojin[5] = ByteBuilder().i16(9).i32(0);
        cases.append({"variant type 9", Build(f).bytes});
        // A text whose length runs past the end of the file.
        QByteArray cut = b.bytes.left(b.offsets.value(QStringLiteral("26")));
        cut += ByteBuilder().i16(-1).bytes();
        cases.append({"text longer than the rest", cut});
    }
    {
        Built b = Build(sample());
        QByteArray bytes = b.bytes;
        bytes.replace(b.offsets.value(QStringLiteral("20")), 4, ByteBuilder().i32(2147483647).bytes());
        cases.append({"unused list beyond the file", bytes});
    }

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        gQdtRecords = sentinel();
        const DataFileResult r = mdlQdtFileIO::ReadQdtFile(writeFile(c.bytes), 3);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.number(), datafileerror::PastEndOfFile);
        EXPECT_TRUE(gQdtRecords == sentinel());
    }
}

TEST(QdtFileRead, EveryTruncationFailsAndChangesNothing)
{
    const Built b = Build(sample());
    ASSERT_TRUE(mdlQdtFileIO::ReadQdtFile(writeFile(b.bytes), 3).ok());
    const QdtRecordSet good = gQdtRecords;

    QList<qsizetype> cuts{0, 1};
    for (qsizetype at : b.offsets) {
        if (at > 1)
            cuts << at - 1 << at << at + 1;
    }
    cuts.removeAll(b.bytes.size());
    for (qsizetype cut : cuts) {
        if (cut >= b.bytes.size())
            continue;
        SCOPED_TRACE(cut);
        EXPECT_FALSE(mdlQdtFileIO::ReadQdtFile(writeFile(b.bytes.left(cut)), 3).ok());
        EXPECT_TRUE(gQdtRecords == good);
    }
}

TEST(QdtFileRead, AMissingFileReportsFileNotFound)
{
    const DataFileResult r = mdlQdtFileIO::ReadQdtFile(QStringLiteral("/nonexistent/x.qdt"), 3);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.number(), 0);
}
