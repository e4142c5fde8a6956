#include "data/legacy/OldFixtures.h"

#include "data/RecordCodec.h"
#include "data/legacy/DataFileVersion.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlData2005FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlInitialize.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace oldfixtures;

namespace {

// 2026-12-12 is 令和08.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0));

using Reader = std::function<DataFileResult(QIODevice &, RecordSet &)>;

RecordSet freshSet()
{
    RecordSet set;
    mdlInitialize::InitAllData(set);
    return set;
}

DataFileResult readInto(const Reader &read, const QByteArray &bytes, RecordSet &set)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, set);
}

RecordSet readOk(const Reader &read, const QByteArray &bytes)
{
    RecordSet set = freshSet();
    const DataFileResult r = readInto(read, bytes, set);
    EXPECT_TRUE(r.ok()) << r.text().toStdString();
    return set;
}

const Reader read98 = [](QIODevice &d, RecordSet &s) { return mdlDataFileIO::LoadDataFile98(d, s); };
const Reader read2000 = [](QIODevice &d, RecordSet &s) { return mdlDataFileIO::LoadDataFile2000(d, s); };
const Reader read2002 = [](QIODevice &d, RecordSet &s) { return mdlData2002FileIO::LoadDataFile2002(d, s); };
const Reader read80 = [](QIODevice &d, RecordSet &s) { return mdlData2005FileIO::LoadDataFile80(d, s); };
const Reader read81 = [](QIODevice &d, RecordSet &s) { return mdlData2005FileIO::LoadDataFile81(d, s); };

// Pairs of (value read, value expected), checked in one loop so a failure names its row.
using Table = std::vector<std::pair<QString, QString>>;

void expectTable(const Table &table)
{
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].first, table[i].second) << "row " << i << " expected " << table[i].second.toStdString();
}

template <Record T>
QByteArray encode(const T &rec)
{
    platform::BinaryWriter w;
    recordcodec::WriteContext c(w);
    recordcodec::write(c, rec, QString());
    return w.data();
}

// Every record that the file holds in the current layout reads back byte for byte.
void expectSlices(const RecordSet &s, const QByteArray &bytes, const QList<Slice> &slices,
                  const QStringList &skip = {})
{
    for (const Slice &sl : slices) {
        if (skip.contains(sl.name))
            continue;
        QByteArray got;
        const QString &n = sl.name;
        if (n == "Kihon") got = encode(s.gKihonData);
        else if (n == "Kessanki") got = encode(s.gKessankiData);
        else if (n == "RegAddr") got = encode(s.gRegisteredAddressData);
        else if (n == "KyokaGyoshu") got = encode(s.gKyokaGyoshuData);
        else if (n == "Sinsei") got = encode(s.gSinseiData);
        else if (n == "Sikaku") got = encode(s.gSikakuSyokuinData);
        else if (n.startsWith("Kibou")) got = encode(s.gKibouList[n.mid(5).toUInt()]);
        else if (n == "EigyoHeader") got = encode(s.gEigyoHeaderData);
        else if (n.startsWith("Eigyo")) got = encode(s.gEigyoList.value(n.mid(5).toInt()));
        else if (n == "JV") got = encode(s.gJVData);
        else if (n == "Keisin") got = encode(s.gKeisinKekkaData);
        else if (n == "Henkou") got = encode(s.gHenkouData);
        else if (n == "MeiboColumnNames") {
            MeiboColumnNameData c;
            c.OtherNames = s.gMeiboOtherNames;
            c.BunruiNames = s.gMeiboBunruiNames;
            got = encode(c);
        } else if (n.startsWith("KojiUtiOther")) got = encode(s.gKojiUtiOtherList.value(n.mid(12).toInt()));
        else if (n.startsWith("KojiUti")) got = encode(s.gKojiUtiList.value(n.mid(7).toInt()));
        else if (n.startsWith("Tei")) got = encode(s.gTeiList.value(n.mid(3).toInt()));
        else if (n == "Tax") got = encode(s.gTaxData);
        else if (n == "Gyotai") got = encode(s.gGyotaiData);
        else if (n == "Betu") got = encode(s.gBetuData);
        else if (n.startsWith("Count")) continue;
        else ADD_FAILURE() << "no record for slice " << n.toStdString();
        EXPECT_EQ(got, bytes.mid(sl.begin, sl.end - sl.begin)) << "record " << n.toStdString();
    }
}

QString num(const char *block, int n, int index = -1)
{
    QString t = QString::fromUtf8(block) + QLatin1Char('.') + QString::number(n);
    if (index >= 0)
        t += QLatin1Char('.') + QString::number(index);
    return t;
}

// What every reader of these formats does with the blocks it shares with the current layout.
void expectSharedBlocks(const RecordSet &s, bool mergedAddresses)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.gKibouList[size_t(i)].Code1[0], QStringLiteral("KB%1.0").arg(i));
    EXPECT_EQ(s.gKibouList[9].Code10[2], "KB9.39");
    ASSERT_EQ(s.gEigyoList.size(), 2);
    EXPECT_EQ(s.gEigyoHeaderData.Count, 2);
    for (int i = 0; i < 2; ++i) {
        const EigyoData &e = s.gEigyoList[i];
        const QString t = QStringLiteral("EG%1.").arg(i);
        EXPECT_EQ(e.No, t + "No");
        EXPECT_EQ(e.Zip.Sita, t + "Zip.1");
        if (mergedAddresses) {
            EXPECT_EQ(e.Address[0], t + "Address.0" + t + "Address.1");
            EXPECT_EQ(e.Address[1], "");
        } else {
            EXPECT_EQ(e.Address[1], t + "Address.1");
        }
        EXPECT_EQ(e.Flag[3], -1);
        EXPECT_EQ(e.Flag[4], 0);
        EXPECT_EQ(e.Gyosyu[55], t + "Gyosyu.55");
        EXPECT_EQ(e.Other[2], t + "Other.2");
    }
    EXPECT_EQ(s.gJVData.Syokuin[55].Spare[1], "JV.Syokuin.55.Spare.1");
    EXPECT_EQ(s.gJVData.Note4[1], "JV.Note4.1");
    EXPECT_EQ(s.gJVData.HeikinKanko, 12345.5);
}

}  // namespace

TEST(OldDataFiles, Format98WithEitherMagicReadsIntoTheCurrentRecords)
{
    platform::clock::ScopedFixedClock clock(kNow);
    for (const QString &magic : {QStringLiteral("pem98"), QStringLiteral("Talvor")}) {
        SCOPED_TRACE(magic.toStdString());
        const RecordSet s = readOk(read98, File98(magic).bytes);
        const SinseiData &a = s.gSinseiData;
        expectTable({
            {a.KumiaiDate.Era, "平成"},
            {QString::number(a.KumiaiDate.Year * 10000 + a.KumiaiDate.Month * 100 + a.KumiaiDate.Day), "100401"},
            {a.KumiaiNo, num("A", 8)},
            {a.KyokaNo[0], num("A", 9, 0)},
            {a.KyokaNo[1], num("A", 9, 2)},
            {a.Nendo[1], num("A", 11, 1)},
            {a.Shinseisaki, num("A", 12)},
            // day "x" is not a number: it stays 0
            {a.ShinseiDate.Era + QString::number(a.ShinseiDate.Year) + "/" + QString::number(a.ShinseiDate.Month)
                 + "/" + QString::number(a.ShinseiDate.Day), "昭和63/12/0"},
            {a.ApfPlace, num("A", 14)},
            {a.Zip.Ue, num("A", 16, 0)},
            {a.Address[1], num("A", 17, 1)},
            {a.CorpName[0], num("A", 19, 0)},
            {a.ApfTitle, num("A", 21)},
            {a.ApfName[1], num("A", 22, 1)},
            {a.ChName[0], num("A", 24, 0)},
            // the telephone texts split into their three parts
            {a.ChTel.Sigai + "|" + a.ChTel.Kyoku + "|" + a.ChTel.Bango, "03|1234|5678"},
            {a.ChNaisen, num("A", 26)},
            {a.Tel.Sigai + "|" + a.Tel.Kyoku + "|" + a.Tel.Bango, "0312|34|5678"},
            {a.Fax.Sigai + "|" + a.Fax.Kyoku + "|" + a.Fax.Bango, "06|6543|2100"},
            {a.Mail, ""},
            {a.GaishiText[5], num("A", 31, 5)},
            {a.EigyoNensu, num("A", 32)},
            {a.Other[2], num("A", 33, 2)},
            {a.Other[3], ""},
            {a.OtherName[0], ""},
            {a.KessanDate[3].Era + QString::number(a.KessanDate[3].Year) + "/" + QString::number(a.KessanDate[3].Month),
             "平成11/6"},
            {a.BukyokuName[21], num("A", 35, 21)},
            {a.KosyuNo[0], num("A", 36, 0)},
            {a.KosyuNo[29], num("A", 36, 29)},
            {a.KosyuName[0], num("A", 36, 30)},
            {a.KosyuName[29], num("A", 36, 59)},
            {a.Kankodaka[89], num("A", 37, 89)},
            {a.Hiritu[5], num("A", 39, 5)},
        });
        EXPECT_EQ(a.ShinseiKubun, (std::array<qint16, 3>{-1, 0, 0}));
        EXPECT_EQ(a.Gaishi, (std::array<qint16, 3>{0, -1, 0}));
        EXPECT_EQ(a.BukyokuCheck[3 * 29 + 5], -1);
        EXPECT_EQ(a.BukyokuCheck[22 * 29 + 28], -1);
        // counts follow the checks, not the 77s stored after them
        EXPECT_EQ(a.RowCount[5], 1);
        EXPECT_EQ(a.RowCount[0], 1);
        EXPECT_EQ(a.RowCount[28], 1);
        EXPECT_EQ(a.BukyokuCount[3], 2);
        EXPECT_EQ(a.BukyokuCount[0], 4);

        // 様式３-２: the first two cells of rows 30-42 change places; rows 17-29 are not in the file
        const SikakuSyokuinData &q = s.gSikakuSyokuinData;
        EXPECT_EQ(q.Cell3[0].Text, "Q.Cell3.1");
        EXPECT_EQ(q.Cell3[1].Text, "Q.Cell3.0");
        EXPECT_EQ(q.Cell3[13].Text, "Q.Cell3.13");
        EXPECT_EQ(q.Cell4[2].Text, "Q.Cell4.2");
        EXPECT_EQ(q.Cell4[3].Include, -1);
        EXPECT_EQ(q.Cell2[0].Text, "");
        EXPECT_EQ(q.Total47[1], 48.0f);
        EXPECT_EQ(q.SubD[28], 58.0f);

        expectSharedBlocks(s, true);
        EXPECT_EQ(s.gEigyoHeaderData.Old[21], "EH.Old.21");

        const KeisinKekkaData &k = s.gKeisinKekkaData;
        EXPECT_EQ(k.Row[31].SikakusyoSu, "KS.Row.31.SikakusyoSu");
        EXPECT_EQ(k.Row[1].Print, -1);
        EXPECT_EQ(k.KankoTotal[2], 3.25);
        EXPECT_EQ(k.GijutsuTotal[0], 0);  // not carried over
        EXPECT_EQ(k.HyotenY, 0);
        EXPECT_EQ(k.Zaimu[0], 0.0);
        EXPECT_EQ(k.HoteigaiRosai, 8);
        EXPECT_EQ(k.Keiri[2], 33);
        EXPECT_EQ(k.HyotenW, 809);
        EXPECT_EQ(k.KijunDate.Year, 12);
        EXPECT_EQ(k.KijunDate.Month, 0);
        EXPECT_EQ(k.SyokuinSu, 250);
        EXPECT_EQ(k.Shihonkin, 3e7);

        const HenkouData &h = s.gHenkouData;
        EXPECT_EQ(h.TodokeDate.Year, 11);
        EXPECT_EQ(h.NinteiDate.Day, 7);
        EXPECT_EQ(h.Spare1, "HK.Spare1");
        EXPECT_EQ(h.ApfName, "HK.ApfName");
        EXPECT_EQ(h.Row[9].Other[1], "HK.Row.9.Other.1");
        EXPECT_EQ(h.Tenpu, "HK.Tenpu");
        const QStringList dates = {"H10/04/01", "", "R08/06/01", "H03/02/28", "", "", "", "", "", ""};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(h.Row[size_t(i)].HenkouDate, dates[i]) << i;
        EXPECT_EQ(h.OtherName[0], "その他1");  // the '98 table had no captions

        ASSERT_EQ(s.gMeiboCount, 2);
        ASSERT_EQ(s.gMeiboList.size(), 2);
        const MeiboRecord &m0 = s.gMeiboList[0];
        const MeiboRecord &m1 = s.gMeiboList[1];
        expectTable({
            {m0.SyokuinNo, "M0.SyokuinNo"},
            {m0.Name[1], "M0.Name.1"},
            {m0.Name[2], "M0.Kana.0"},
            {m0.BirthDate, "S45/06/07"},
            {m0.SaiyoDate, "H02/04/01"},
            {m0.MenkyoDate[0], "H05/05/05"},
            {m0.MenkyoDate[1], ""},
            {m0.Keiken[3], "M0.Keiken.3"},
            {m0.Biko, "M0.Biko"},
            {m0.Other[3], "M0.Other.3"},
            {m0.Other[4], ""},
            {m0.Bunrui[0] + m0.Bunrui[1] + m0.Bunrui[2] + m0.Bunrui[4], "○○"},
            {m1.Bunrui[2] + m1.Bunrui[5] + m1.Bunrui[6] + m1.Bunrui[7], "○○○○"},
            {m1.Bunrui[0], ""},
        });
        EXPECT_EQ(m0.SikakuCode[9], 10);
        EXPECT_EQ(m0.GyosyuCode[1], 12);
        EXPECT_EQ(s.gMeiboOrder, QList<int>({0, 1}));

        // No basic information in '98 files: the fiscal period comes out empty.
        EXPECT_EQ(s.gKihonData.CorpName[0], "");
        EXPECT_EQ(s.gKessankiData.KiNo[0], "");
        // Blocks the format lacks keep what the reset gave them.
        EXPECT_EQ(s.gTeiCount, 30);
        EXPECT_EQ(s.gKojiUtiCount, 1);
    }
}

TEST(OldDataFiles, Formats40And41ReadIntoTheCurrentRecords)
{
    platform::clock::ScopedFixedClock clock(kNow);
    for (int minor : {0, 1}) {
        SCOPED_TRACE(minor);
        const Fixture fx = File2000(minor);
        const RecordSet s = readOk(read2000, fx.bytes);
        const KihonData &k = s.gKihonData;
        expectTable({
            {k.KessanKi, "KH.KessanKi"},
            {k.Dates[3], "KH.Dates.3"},
            {k.Dates[4], ""},
            {k.Dates[5], "KH.Dates.2"},
            {k.ApfHead, "KH.ApfHead"},
            {k.CorpName[0], "KH.CorpName.0"},
            {k.CorpName[1], ""},
            {k.CorpKana[0], "KH.CorpKana.0"},
            {k.Address[0], ""},
            {k.Address[1], "KH.Address.0"},
            {k.Address[2], "KH.Address.1"},
            {k.ApfTitle[1], "KH.ApfTitle.1"},
            {k.ApfKana[0], "KH.ApfKana.0"},
            {k.ChKana, "KH.ChKana"},
            {k.Tel.Bango, "KH.Tel.2"},
            {k.ChTel.Bango, "KH.Tel.2"},
            {k.ChFax.Sigai, "KH.Fax.0"},
            {k.ApfPlace, ""},
            {s.gKessankiData.KiNo[0], "KH.KessanKi"},
            {s.gKessankiData.KessanFrom[0], "KH.Dates.0"},
            {s.gKessankiData.KessanTo[0], "KH.Dates.1"},
            {s.gKessankiData.RiekiDate[0], "KH.Dates.3"},
        });

        const SinseiData &a = s.gSinseiData;
        expectTable({
            {a.KumiaiNo, num("A", 9)},
            {a.KyokaNo[0], num("A", 10, 0)},
            {a.KyokaNo[1], num("A", 10, 2)},
            {a.KyokaNo[2], ""},
            {a.Nendo[0], num("A", 12, 0)},
            {a.Shinseisaki, num("A", 13)},
            {a.ApfPlace, num("A", 15)},
            {a.Zip.Sita, num("A", 17, 1)},
            {a.Address[0], num("A", 18, 0)},
            {a.CorpName[1], num("A", 20, 1)},
            {a.ApfTitle, num("A", 22)},
            {a.ApfName[0], num("A", 23, 0)},
            {a.ChName[1], num("A", 25, 1)},
            {a.ChTel.Kyoku, num("A", 26, 1)},
            {a.ChNaisen, num("A", 27)},
            {a.Tel.Sigai, num("A", 29, 0)},
            {a.Fax.Bango, num("A", 30, 2)},
            {a.Mail, num("A", 31)},
            {a.GaishiText[0], num("A", 33, 0)},
            {a.EigyoNensu, num("A", 34)},
            {a.SyokuinSu, num("A", 35)},
            {a.Other[10], num("A", 37, 10)},
            {a.OtherName[4], num("A", 38, 4)},
            {a.BukyokuName[0], num("A", 40, 0)},
            {a.KosyuNo[29], num("A", 41, 29)},
            {a.KosyuName[0], num("A", 41, 30)},
            {a.Kankodaka[0], num("A", 42, 0)},
            {a.Hiritu[0], num("A", 44, 0)},
            {a.ICCardNo, ""},
        });
        EXPECT_EQ(a.ShinseiKubun, (std::array<qint16, 3>{0, 0, -1}));
        EXPECT_EQ(a.KumiaiDate, (EraDate{QStringLiteral("平成"), 12, 1, 2}));
        EXPECT_EQ(a.ShinseiDate, (EraDate{QStringLiteral("平成"), 14, 5, 6}));
        EXPECT_EQ(a.KessanDate[3], (EraDate{QStringLiteral("平成"), 13, 7, 0}));
        EXPECT_EQ(a.Gaishi, (std::array<qint16, 3>{-1, -1, 0}));
        EXPECT_EQ(a.RowCount[1], 2);
        EXPECT_EQ(a.RowCount[4], 1);
        EXPECT_EQ(a.BukyokuCount[2], 2);
        EXPECT_EQ(a.BukyokuCount[0], 3);

        EXPECT_EQ(s.gSikakuSyokuinData.Cell3[0].Text, "Q.Cell3.1");
        EXPECT_EQ(s.gSikakuSyokuinData.Cell3[1].Count, 0.5f);

        expectSharedBlocks(s, true);
        EXPECT_EQ(s.gEigyoHeaderData.OtherName[2], "EH.OtherName.2");
        expectSlices(s, fx.bytes, fx.slices, {"Eigyo0", "Eigyo1"});

        // Change dates stored as era/year/month/day texts become short era dates.
        const QStringList dates = {"H10/04/01", "", "R10/04/01", "", "", "H03/02/01", "S05/06/07", "", "", ""};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s.gHenkouData.Row[size_t(i)].HenkouDate, dates[i]) << i;
        EXPECT_EQ(s.gHenkouData.Item[1], -1);
        EXPECT_EQ(s.gHenkouData.OtherName[1], "HK.OtherName.1");

        // Captions: the six plus six of the file over the old defaults, then the renamed ones.
        expectTable({
            {s.gMeiboOtherNames[0], "OC.0"},
            {s.gMeiboOtherNames[5], "OC.5"},
            {s.gMeiboOtherNames[6], "その他7"},
            {s.gMeiboOtherNames[9], "経験年数"},
            {s.gMeiboBunruiNames[2], "BC.2"},
            {s.gMeiboBunruiNames[3], "事務"},
            {s.gMeiboBunruiNames[5], "BC.5"},
        });

        ASSERT_EQ(s.gMeiboCount, 2);
        const MeiboRecord &m1 = s.gMeiboList[1];
        expectTable({
            {m1.SyokuinNo, "M1.SyokuinNo"},
            {m1.Name[3], "M1.Kana.1"},
            {m1.BirthDate, "S45/06/07"},
            {m1.MenkyoDate[3], "H31/04/30"},
            {m1.MenkyoDate[4], "R01/05/01"},
            {m1.MenkyoDate[1], ""},
            {m1.Other[9], "M1.Other.9"},
            {m1.Bunrui[2] + m1.Bunrui[5] + m1.Bunrui[6] + m1.Bunrui[7], "○○○○"},
            {m1.Bunrui[0] + m1.Bunrui[4], ""},
        });

        ASSERT_EQ(s.gKojiUtiCount, 1);
        EXPECT_EQ(s.gKojiUtiOtherList, QList<KojiUtiOtherData>(1));
        ASSERT_EQ(s.gTeiCount, 2);
    }
}

TEST(OldDataFiles, Format50ReadsIntoTheCurrentRecords)
{
    platform::clock::ScopedFixedClock clock(kNow);
    const Fixture fx = File2002();
    const RecordSet s = readOk(read2002, fx.bytes);
    const KihonData &k = s.gKihonData;
    expectTable({
        {k.Dates[4], "KH.Dates.4"},
        {k.Dates[5], "KH.Dates.2"},
        {k.CorpName[0], "KH.CorpName.0"},
        {k.CorpName[1], ""},
        {k.CorpKana[1], ""},
        {k.Zip.Ue, "KH.Zip.0"},
        {k.Address[0], "KH.Address.0"},
        {k.Address[2], "KH.Address.2"},
        {k.ApfName[1], "KH.ApfName.1"},
        {k.ChSection, "KH.ChSection"},
        {k.ChName, "KH.ChName"},
        {k.Tel.Kyoku, "KH.Tel.1"},
        {k.ChTel.Kyoku, "KH.Tel.1"},
        {k.Fax.Bango, "KH.Fax.2"},
        {k.ChFax.Bango, "KH.Fax.2"},
        {k.ApfPlace, "KH.ApfPlace"},
        {k.Other[10], "KH.Other.10"},
        {k.KyokaNo[1], "KH.KyokaNo.1"},
        {k.KyokaBango, "KH.KyokaBango"},
        {k.KyokaDate, "KH.KyokaDate"},
        {k.Mail, "KH.Mail"},
        {s.gKessankiData.KiNo[0], "KH.KessanKi"},
    });
    EXPECT_EQ(k.KyokaKind, (std::array<quint8, 2>{1, 1}));

    // 様式１ as in the 2000 layout; the 2002 tail is read and not kept.
    EXPECT_EQ(s.gSinseiData.KyokaNo[1], num("A", 10, 2));
    EXPECT_EQ(s.gSinseiData.Hiritu[5], num("A", 44, 5));
    // 様式３-２ with its rows 17-29
    EXPECT_EQ(s.gSikakuSyokuinData.Cell2[12].Text, "Q.Cell2.12");
    EXPECT_EQ(s.gSikakuSyokuinData.Cell3[1].Text, "Q.Cell3.0");
    expectSharedBlocks(s, true);
    EXPECT_EQ(s.gKeisinKekkaData.Zaimu[19], 119.0);
    EXPECT_EQ(s.gKeisinKekkaData.KijunDate, (EraDate{QStringLiteral("平成"), 19, 3, 31}));
    EXPECT_EQ(s.gKeisinKekkaData.Shihonkin, 3e7);
    // 5.0 change dates are kept as stored
    EXPECT_EQ(s.gHenkouData.Row[1].HenkouDate, "H/10//5");

    expectTable({
        {s.gMeiboOtherNames[8], "OC.8"},
        {s.gMeiboOtherNames[9], "経験年数"},
        {s.gMeiboOtherNames[10], "OC.10"},
        {s.gMeiboBunruiNames[3], "BC.3"},
        {s.gMeiboBunruiNames[5], "BC.5"},
    });
    ASSERT_EQ(s.gMeiboCount, 2);
    const MeiboRecord &m = s.gMeiboList[1];
    expectTable({
        {m.Name[3], "M1.Name.3"},
        {m.BirthDate, "H01/02/03"},
        {m.MenkyoDate[4], "M1.MenkyoDate.4"},
        {m.Bunrui[7], "M1.Bunrui.7"},
        {m.Bunrui[8], ""},
        {m.Eigyosyo, "M1.Eigyosyo"},
        {m.Other[9], "M1.Other.9"},
    });
    EXPECT_EQ(m.SikakuCode[9], 109);
    EXPECT_EQ(m.GyosyuCode[1], 202);
    EXPECT_EQ(m.Jokin, 1);
    EXPECT_EQ(m.SenninCode, (std::array<qint16, 8>{}));
    EXPECT_EQ(s.gMeiboOrder, QList<int>({0, 1}));

    ASSERT_EQ(s.gKojiUtiCount, 2);
    EXPECT_EQ(s.gKojiUtiList[1].ColName[13], "KU1.ColName.13");
    EXPECT_EQ(s.gKojiUtiOtherList, QList<KojiUtiOtherData>(2));
    // A count of 0 destinations reads as one empty destination and the tax request still follows.
    ASSERT_EQ(s.gTeiCount, 1);
    EXPECT_EQ(s.gTeiList, QList<TeiData>(1));
    EXPECT_EQ(s.gTaxData.Zeimusyo, "TX.Zeimusyo");
}

TEST(OldDataFiles, Format80WithAndWithoutTheOtherRows)
{
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        const Fixture fx = File80(marker);
        const RecordSet s = readOk(read80, fx.bytes);
        expectSlices(s, fx.bytes, fx.slices, {"Eigyo0", "Eigyo1"});
        expectSharedBlocks(s, true);
        EXPECT_EQ(s.gKessankiData.KiNo[0], "KH.KessanKi");
        EXPECT_EQ(s.gKessankiData.KessanFrom[0], "KH.Dates.0");
        EXPECT_EQ(s.gKessankiData.RiekiDate[0], "KH.Dates.3");
        ASSERT_EQ(s.gMeiboCount, 2);
        EXPECT_EQ(s.gMeiboList[0].Other[9], "M0.Other.9");
        EXPECT_EQ(s.gMeiboList[1].Bunrui[7], "M1.Bunrui.7");
        EXPECT_EQ(s.gMeiboOtherNames[10], "MC.OtherNames.10");
        ASSERT_EQ(s.gKojiUtiOtherList.size(), 2);
        if (marker) {
            EXPECT_EQ(s.gKojiUtiOtherList[1].Amount[14], 114.5);
        } else {
            EXPECT_EQ(s.gKojiUtiOtherList, QList<KojiUtiOtherData>(2));
        }
    }

    // A marker other than 9999: the rows that follow are not read.
    Fixture fx = File80(false);
    fx.bytes += testsupport::ByteBuilder().i32(1234).f64(5.5).bytes();
    const RecordSet s = readOk(read80, fx.bytes);
    EXPECT_EQ(s.gKojiUtiOtherList, QList<KojiUtiOtherData>(2));
}

TEST(OldDataFiles, Format81ReadsEveryRecordInPlace)
{
    const Fixture fx = File81();
    const RecordSet s = readOk(read81, fx.bytes);
    expectSlices(s, fx.bytes, fx.slices);
    expectSharedBlocks(s, false);
    ASSERT_EQ(s.gMeiboCount, 2);
    const MeiboRecord &m = s.gMeiboList[1];
    EXPECT_EQ(m.Other[9], "M1.Other.9");
    EXPECT_EQ(m.Bunrui[7], "M1.Bunrui.7");
    EXPECT_EQ(m.Bunrui[8], "");
    EXPECT_EQ(m.SenninClass[30], 0);
    EXPECT_EQ(m.SenninClass2[0], 1);
    EXPECT_EQ(m.SenninCode[7], 17);
    EXPECT_EQ(s.gMeiboOrder, QList<int>({0, 1}));
}

namespace {

struct FormatCase {
    const char *name;
    Fixture fixture;
    Reader read;
    // Prefixes at least this long read (what is missing of the tail reads as zeros).
    qsizetype readableFrom = -1;
};

QList<FormatCase> allFormats()
{
    const Fixture body80 = File80(false);
    return {
        {"98 pem98", File98(QStringLiteral("pem98")), read98},
        {"98 Talvor", File98(QStringLiteral("Talvor")), read98},
        {"4.0", File2000(0), read2000},
        {"4.1", File2000(1), read2000},
        {"5.0", File2002(), read2002},
        {"8.0 with marker", File80(true), read80, body80.bytes.size()},
        {"8.0 without marker", body80, read80, body80.bytes.size()},
        {"8.1", File81(), read81},
    };
}

}  // namespace

class OldDataFilePrefixes : public ::testing::TestWithParam<int> {};

// Every proper prefix of the fixture: the file cut after each of its bytes, with the tags left empty
// so that the files stay small (the layout is the same). Then prefixes of the full fixture at a
// stride, which also cut through the bodies of texts.
TEST_P(OldDataFilePrefixes, AreRefusedOrReadAsTheFormatSays)
{
    platform::clock::ScopedFixedClock clock(kNow);
    auto check = [](const FormatCase &c, qsizetype stride) {
        const QByteArray &bytes = c.fixture.bytes;
        RecordSet whole;
        ASSERT_TRUE(readInto(c.read, bytes, whole).ok());
        for (qsizetype n = 0; n < bytes.size(); n += stride) {
            RecordSet set;
            const DataFileResult r = readInto(c.read, bytes.left(n), set);
            if (c.readableFrom >= 0 && n >= c.readableFrom) {
                ASSERT_TRUE(r.ok()) << n;
            } else {
                ASSERT_FALSE(r.ok()) << n;
                ASSERT_EQ(r.number(), datafileerror::PastEndOfFile) << n;
            }
        }
    };
    {
        oldfixtures::CompactTags compact;
        const FormatCase c = allFormats().at(GetParam());
        SCOPED_TRACE(c.name);
        check(c, 1);
    }
    const FormatCase c = allFormats().at(GetParam());
    SCOPED_TRACE(c.name);
    check(c, 61);
}

INSTANTIATE_TEST_SUITE_P(EachFormat, OldDataFilePrefixes, ::testing::Range(0, 8));

TEST(OldDataFiles, ImpossibleCountsAreRefusedBeforeAnythingIsAllocated)
{
    platform::clock::ScopedFixedClock clock(kNow);
    struct Patch {
        const char *what;
        Fixture fixture;
        Reader read;
        QString slice;     // where the count is
        bool atSliceEnd;   // at the slice's end instead of its beginning
        int offset;        // from there
        int width;         // 2 or 4 bytes
        qint64 value;
    };
    const QList<Patch> patches = {
        {"'98 staff count negative", File98(QStringLiteral("pem98")), read98, "CountStaff", false, 0, 2, -1},
        {"'98 staff count too large", File98(QStringLiteral("pem98")), read98, "CountStaff", false, 0, 2, 32767},
        {"4.0 staff count negative", File2000(0), read2000, "CountStaff", false, 0, 4, -5},
        {"4.0 staff count too large", File2000(0), read2000, "CountStaff", false, 0, 4, 0x7FFFFFFF},
        {"8.0 office count negative", File80(true), read80, "EigyoHeader", false, 0, 2, -1},
        {"8.0 office count too large", File80(true), read80, "EigyoHeader", false, 0, 2, 32000},
        {"8.1 staff count too large", File81(), read81, "MeiboColumnNames", true, 0, 4, 0x40000000},
        {"8.1 page count too large", File81(), read81, "KojiUti0", false, -4, 4, 0x40000000},
        {"8.1 page count negative", File81(), read81, "KojiUti0", false, -4, 4, -2},
    };
    for (const Patch &p : patches) {
        SCOPED_TRACE(p.what);
        QByteArray bytes = p.fixture.bytes;
        qsizetype at = -1;
        for (const Slice &sl : p.fixture.slices) {
            if (sl.name == p.slice)
                at = (p.atSliceEnd ? sl.end : sl.begin) + p.offset;
        }
        ASSERT_GE(at, 0);
        const QByteArray value = p.width == 2 ? testsupport::ByteBuilder().i16(int(p.value)).bytes()
                                              : testsupport::ByteBuilder().i32(p.value).bytes();
        bytes.replace(at, p.width, value);
        RecordSet set = freshSet();
        const DataFileResult r = readInto(p.read, bytes, set);
        EXPECT_EQ(r.number(), datafileerror::PastEndOfFile);
    }
}

TEST(OldDataFiles, NoDestinationsReadAsOneEmptyDestination)
{
    platform::clock::ScopedFixedClock clock(kNow);
    struct Case {
        const char *what;
        Fixture fixture;
        Reader read;
    };
    for (const Case &c : {Case{"4.0", File2000(0), read2000}, Case{"8.0", File80(true), read80},
                          Case{"8.1", File81(), read81}}) {
        SCOPED_TRACE(c.what);
        // Cut the destination records out and store the count 0 before where they were.
        qsizetype first = -1, last = -1;
        for (const Slice &sl : c.fixture.slices) {
            if (sl.name.startsWith("Tei")) {
                if (first < 0)
                    first = sl.begin;
                last = sl.end;
            }
        }
        ASSERT_GT(first, 4);
        QByteArray bytes = c.fixture.bytes;
        bytes.remove(first, last - first);
        bytes.replace(first - 4, 4, testsupport::ByteBuilder().i32(0).bytes());
        const RecordSet s = readOk(c.read, bytes);
        EXPECT_EQ(s.gTeiCount, 1);
        EXPECT_EQ(s.gTeiList, QList<TeiData>(1));
        EXPECT_EQ(s.gTaxData.Zeimusyo, "TX.Zeimusyo");
    }
}

namespace {

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = testsupport::TestEnvironment::freshFolder() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

}  // namespace

TEST(OldDataFiles, OpeningOneFileAfterAnotherCarriesNothingOver)
{
    platform::clock::ScopedFixedClock clock(kNow);
    // The 2002 file fills fields of the basic information that the 2000 layout lacks; the 2000 file
    // read after it must not show them.
    const QString a = writeFile(QStringLiteral("a.qns"), File2002().bytes);
    const QString b = writeFile(QStringLiteral("b.qns"), File2000(0).bytes);

    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlData2002FileIO::LoadDataFile2002(a).ok());
    EXPECT_EQ(gKihonData.ApfPlace, "KH.ApfPlace");
    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlDataFileIO::LoadDataFile2000(b).ok());
    const RecordSet afterBoth = gRecordSet;

    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlDataFileIO::LoadDataFile2000(b).ok());
    EXPECT_TRUE(afterBoth == gRecordSet);
    EXPECT_EQ(afterBoth.gKihonData.ApfPlace, "");
    EXPECT_EQ(afterBoth.gKihonData.Zip.Ue, "");
    EXPECT_EQ(afterBoth.gKihonData.Mail, "");
    EXPECT_EQ(afterBoth.gKihonData.Address[0], "");
    EXPECT_EQ(afterBoth.gSinseiData.Mail, num("A", 31));
}

TEST(OldDataFiles, PathReadersSwapInOnlyAWholeFileAndMarkItOld)
{
    platform::clock::ScopedFixedClock clock(kNow);
    for (const FormatCase &c : allFormats()) {
        SCOPED_TRACE(c.name);
        mdlInitialize::InitAllData();
        gKihonData.ChName = QStringLiteral("before");
        gDataFileIsOldFormat = false;
        const RecordSet before = gRecordSet;

        const QString damaged = writeFile(QStringLiteral("d.qns"), c.fixture.bytes.left(300));
        DataFileResult r;
        const QString name = QString::fromUtf8(c.name);
        auto load = [&](const QString &path) {
            if (name.startsWith("98")) return mdlDataFileIO::LoadDataFile98(path);
            if (name.startsWith("4.")) return mdlDataFileIO::LoadDataFile2000(path);
            if (name.startsWith("5.")) return mdlData2002FileIO::LoadDataFile2002(path);
            if (name.startsWith("8.0")) return mdlData2005FileIO::LoadDataFile80(path);
            return mdlData2005FileIO::LoadDataFile81(path);
        };
        r = load(damaged);
        EXPECT_EQ(r.number(), datafileerror::PastEndOfFile);
        EXPECT_TRUE(r.text().contains(damaged));
        EXPECT_TRUE(gRecordSet == before);
        EXPECT_FALSE(gDataFileIsOldFormat);

        const QString good = writeFile(QStringLiteral("g.qns"), c.fixture.bytes);
        r = load(good);
        ASSERT_TRUE(r.ok()) << r.text().toStdString();
        EXPECT_TRUE(gDataFileIsOldFormat);
        EXPECT_EQ(gEigyoList.value(0).No, "EG0.No");

        r = load(good + QStringLiteral(".missing"));
        EXPECT_EQ(r.number(), MdlErrTrap::errFileNotFound);
    }
    gDataFileIsOldFormat = false;
}
