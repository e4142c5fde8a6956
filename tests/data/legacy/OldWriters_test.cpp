/*
 * Checks the writers for the two older formats, 5.0 through SaveDataFile2002 and 4.0 through
 * SaveDataFile2000. The round-trip tests load the 8.1 fixture into the global records and save
 * with one writer. They then check the header and the version the detector reports, read the file
 * back with the matching reader, and compare the result against the original cut down to what that
 * format keeps. Other tests cover a refused save that leaves the old file alone, a 5.0 file
 * written again as 5.0, and the exact header bytes. All tests share gRecordSet and the other
 * globals, so each one sets them up first and clears gDataFileIsOldFormat after loading an older
 * file.
 */
#include "data/legacy/OldFixtures.h"

#include "data/legacy/DataFileVersion.h"
#include "data/mdlDataFileIOBasic.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlData2005FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlInitialize.h"
#include "data/RecordCodec.h"
#include "platform/BinaryCodec.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The fixed clock time that is stamped into each header, so the saved date can be compared exactly
// through toOleDate.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 0));

// The 8.1 fixture in the current records, with the roster shown in reverse order and a few
// classification flags set, as the user would have it before a save-as.
RecordSet richRecords()
{
    // The globals are reset first, so the copy below starts from the initial values, and any field
    // the 8.1 file does not set keeps its default.
    mdlInitialize::InitAllData();
    QBuffer buffer;
    buffer.setData(oldfixtures::File81().bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordSet set = gRecordSet;
    // The loader fills the copy, not gRecordSet; the caller assigns the result to the globals.
    EXPECT_TRUE(mdlData2005FileIO::LoadDataFile81(buffer, set).ok());
    // Bunrui slots 0, 7 and 4 are marked with ○; the 2000 expectation keeps only ○ in slots 0, 2,
    // 4, 5, 6 and 7, and 5.0 clears slots 8 to 15.
    set.gMeiboList[0].Bunrui[0] = QStringLiteral("○");
    set.gMeiboList[0].Bunrui[7] = QStringLiteral("○");
    set.gMeiboList[1].Bunrui[4] = QStringLiteral("○");
    // A real date, unlike the fixture's tag texts, so the 2000 date reading keeps it.
    set.gMeiboList[0].MenkyoDate[0] = QStringLiteral("H05/05/05");
    // The reversed display order; each writer applies it, so the record that was at index 1 is
    // stored first.
    set.gMeiboOrder = {1, 0};
    // A date-shaped change date in row 0 survives the 2000 date reading, while the tag texts in
    // rows 1 to 9 do not.
    set.gHenkouData.Row[0].HenkouDate = QStringLiteral("H10/04/01");
    return set;
}

QString folderFile(const QString &name)
{
    return testsupport::TestEnvironment::freshFolder() + QLatin1Char('/') + name;
}

QByteArray fileBytes(const QString &path)
{
    // If the file cannot be opened, readAll gives an empty array, which never equals an expected
    // header or old contents.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The names of the fields in which two records differ, for failure messages.
template <Record T>
std::string differingFields(const T &a, const T &b)
{
    // Encodes each field of a with recordcodec::writeValue. The walk over b then compares each
    // field's encoding with the one at the same position. This relies on fields visiting both
    // records of the same type in the same order, so position i names the same member in each. If
    // only Bunrui differs, the result is "Bunrui ".
    QList<QByteArray> left;
    fields(a, [&](const char *, const auto &v) {
        platform::BinaryWriter w;
        recordcodec::WriteContext c(w);
        recordcodec::writeValue(c, v);
        left.append(w.data());
    });
    std::string names;
    int i = 0;
    fields(b, [&](const char *name, const auto &v) {
        platform::BinaryWriter w;
        recordcodec::WriteContext c(w);
        recordcodec::writeValue(c, v);
        if (w.data() != left.value(i))
            names += std::string(name) + " ";
        ++i;
    });
    return names;
}

// What reading back any older format gives for the records that format cannot hold: the reset.
void expectReset(const RecordSet &got)
{
    // What a freshly initialised set holds is exactly what a reader leaves for the records the
    // older formats do not store.
    RecordSet reset;
    mdlInitialize::InitAllData(reset);
    EXPECT_TRUE(got.gRegisteredAddressData == reset.gRegisteredAddressData);
    EXPECT_TRUE(got.gKyokaGyoshuData == reset.gKyokaGyoshuData);
    EXPECT_TRUE(got.gGyotaiData == reset.gGyotaiData);
    EXPECT_TRUE(got.gBetuData == reset.gBetuData);
    EXPECT_TRUE(got.gGaitouUmu == reset.gGaitouUmu);
    EXPECT_TRUE(got.gKihonOtherData == reset.gKihonOtherData);
    // KiNo[0] is skipped because the 5.0 reader fills it from KessanKi, as the 5.0 test checks;
    // only slots 1 to 14 must stay reset.
    for (size_t i = 1; i < 15; ++i)
        EXPECT_EQ(got.gKessankiData.KiNo[i], reset.gKessankiData.KiNo[i]);
}

}  // namespace

TEST(OldWriters, SaveAs2002AndReadBackKeepsWhatTheFormatHolds)
{
    platform::clock::ScopedFixedClock clock(kNow);
    gRecordSet = richRecords();
    const RecordSet original = gRecordSet;
    const QString path = folderFile(QStringLiteral("out.qns"));
    // The writer saves from the globals, which richRecords just filled.
    const DataFileResult saved = mdlData2002FileIO::SaveDataFile2002(path);
    ASSERT_TRUE(saved.ok()) << saved.text().toStdString();
    // Saving reorders gMeiboList in place and resets the order to identity, so the record tagged
    // M1 is now first.
    EXPECT_EQ(gMeiboOrder, QList<int>({0, 1}));  // the display order was applied
    EXPECT_EQ(gMeiboList[0].SyokuinNo, "M1.SyokuinNo");

    EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(path, true), mdlDataFileIOBasic::dfv50);
    const QByteArray bytes = fileBytes(path);
    platform::BinaryReader header(bytes);
    // Header layout: the magic text, the program's major version, 0, the patch version, format 5
    // and 0, then the save time as an OLE date, which equals kNow because of the fixed clock.
    EXPECT_EQ(header.readString(), "Talvor");
    EXPECT_EQ(header.readInteger(), OSTREL_VERSION_MAJOR);
    EXPECT_EQ(header.readInteger(), 0);
    EXPECT_EQ(header.readInteger(), OSTREL_VERSION_PATCH);
    EXPECT_EQ(header.readInteger(), 5);
    EXPECT_EQ(header.readInteger(), 0);
    EXPECT_EQ(header.readDate(), platform::clock::toOleDate(kNow));

    // The globals are reset before the reader runs, so any record it does not fill shows up as the
    // reset value that expectReset looks for.
    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlData2002FileIO::LoadDataFile2002(path).ok());
    const RecordSet &got = gRecordSet;
    RecordSet reset;
    mdlInitialize::InitAllData(reset);

    // Expected: the original, less what 5.0 cannot hold.
    RecordSet want = original;
    // The expected records come in stored order, because the reader returns the roster as the
    // writer stored it.
    mdlDataFileIOBasic::ApplyMeiboOrder(want);
    KihonData &k = want.gKihonData;
    // In 5.0 the sixth date reads back as the third; the second company name and kana go back to
    // their reset values; and Tel and Fax come back as the contact's ChTel and ChFax.
    k.Dates[5] = k.Dates[2];
    k.CorpName[1] = reset.gKihonData.CorpName[1];
    k.CorpKana[1] = reset.gKihonData.CorpKana[1];
    k.Tel = k.ChTel;
    k.Fax = k.ChFax;
    SinseiData &s = want.gSinseiData;
    // The IC card number, the agent fields and the third licence number do not come back from 5.0.
    s.ICCardNo = s.DairiAddress = s.DairiName = s.KyokaNo[2] = QString();
    s.DairiZip = ZipNo{};
    s.DairiTel = TelNo{};
    // The row and bureau counts are copied from what was read, so they take no part in the
    // comparison.
    s.RowCount = got.gSinseiData.RowCount;
    s.BukyokuCount = got.gSinseiData.BukyokuCount;
    want.gSikakuSyokuinData.Cell4[3] = reset.gSikakuSyokuinData.Cell4[3];
    for (EigyoData &e : want.gEigyoList) {
        // The two address lines of an office come back joined in the first line.
        e.Address[0] += e.Address[1];
        e.Address[1].clear();
    }
    for (MeiboRecord &m : want.gMeiboList) {
        for (size_t i = 8; i < 16; ++i)
            m.Bunrui[i].clear();
        m.SenninClass = {};
        m.SenninClass2 = {};
        m.SenninCode = {};
    }
    // 5.0 has no extra construction rows, so reading gives one default entry per construction row.
    want.gKojiUtiOtherList = QList<KojiUtiOtherData>(want.gKojiUtiList.size());

    EXPECT_TRUE(got.gKihonData == want.gKihonData);
    // The reader puts the stored KessanKi into the first period slot.
    EXPECT_EQ(got.gKessankiData.KiNo[0], want.gKihonData.KessanKi);
    EXPECT_TRUE(got.gSinseiData == want.gSinseiData);
    EXPECT_TRUE(got.gSikakuSyokuinData == want.gSikakuSyokuinData);
    EXPECT_TRUE(got.gKibouList == want.gKibouList);
    EXPECT_TRUE(got.gEigyoHeaderData == want.gEigyoHeaderData);
    EXPECT_TRUE(got.gEigyoList == want.gEigyoList);
    EXPECT_TRUE(got.gJVData == want.gJVData);
    EXPECT_TRUE(got.gKeisinKekkaData == want.gKeisinKekkaData);
    EXPECT_TRUE(got.gHenkouData == want.gHenkouData);
    EXPECT_TRUE(got.gMeiboList == want.gMeiboList);
    EXPECT_EQ(got.gMeiboOtherNames, want.gMeiboOtherNames);
    EXPECT_EQ(got.gMeiboBunruiNames, want.gMeiboBunruiNames);
    EXPECT_TRUE(got.gKojiUtiList == want.gKojiUtiList);
    EXPECT_TRUE(got.gKojiUtiOtherList == want.gKojiUtiOtherList);
    EXPECT_TRUE(got.gTeiList == want.gTeiList);
    EXPECT_TRUE(got.gTaxData == want.gTaxData);
    expectReset(got);
    EXPECT_TRUE(gDataFileIsOldFormat);
    // Cleared so the flag set by the older reader does not carry into later tests.
    gDataFileIsOldFormat = false;
}

TEST(OldWriters, SaveAs2000AndReadBackKeepsWhatTheFormatHolds)
{
    platform::clock::ScopedFixedClock clock(kNow);
    gRecordSet = richRecords();
    const RecordSet original = gRecordSet;
    const QString path = folderFile(QStringLiteral("out.qns"));
    const DataFileResult saved = mdlDataFileIO::SaveDataFile2000(path);
    ASSERT_TRUE(saved.ok()) << saved.text().toStdString();

    EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(path, true), mdlDataFileIOBasic::dfv40);
    platform::BinaryReader header(fileBytes(path));
    EXPECT_EQ(header.readString(), "Talvor");
    // The 2000 header stores the edition 4 where 5.0 stores the program's major version.
    EXPECT_EQ(header.readInteger(), 4);
    EXPECT_EQ(header.readInteger(), 0);
    EXPECT_EQ(header.readInteger(), OSTREL_VERSION_PATCH);
    EXPECT_EQ(header.readInteger(), 4);
    EXPECT_EQ(header.readInteger(), 0);

    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlDataFileIO::LoadDataFile2000(path).ok());
    const RecordSet &got = gRecordSet;
    RecordSet reset;
    mdlInitialize::InitAllData(reset);

    RecordSet want = original;
    mdlDataFileIOBasic::ApplyMeiboOrder(want);
    const KihonData &o = original.gKihonData;
    KihonData &k = want.gKihonData;
    // The base record is rebuilt from a default, copying only the fields the 2000 layout keeps;
    // every other field must read back as its default.
    k = KihonData{};
    k.KessanKi = o.KessanKi;
    for (size_t i = 0; i < 4; ++i)
        k.Dates[i] = o.Dates[i];
    k.Dates[5] = o.Dates[2];
    k.ApfHead = o.ApfHead;
    k.CorpName[0] = o.CorpName[0];
    k.CorpKana[0] = o.CorpKana[0];
    // The address comes back as three parts: the first empty, the first two stored lines joined in
    // the second, and the third unchanged.
    k.Address = {QString(), o.Address[0] + o.Address[1], o.Address[2]};
    k.ApfTitle = o.ApfTitle;
    k.ApfName = o.ApfName;
    k.ApfKana = o.ApfKana;
    k.ChSection = o.ChSection;
    k.ChName = o.ChName;
    k.ChKana = o.ChKana;
    k.Tel = k.ChTel = o.ChTel;
    k.Fax = k.ChFax = o.ChFax;
    SinseiData &s = want.gSinseiData;
    s.ICCardNo = s.DairiAddress = s.DairiName = s.KyokaNo[2] = QString();
    s.DairiZip = ZipNo{};
    s.DairiTel = TelNo{};
    s.RowCount = got.gSinseiData.RowCount;
    s.BukyokuCount = got.gSinseiData.BukyokuCount;
    SikakuSyokuinData &q = want.gSikakuSyokuinData;
    q.Cell4[3] = reset.gSikakuSyokuinData.Cell4[3];
    // The 2000 layout has no second cell table.
    q.Cell2 = {};
    // summed in the order the 2000 layout stores the cells: the first two change places
    double sum = std::nearbyint(std::nearbyint(double(q.Cell3[1].Count)) + q.Cell3[0].Count);
    for (size_t i = 2; i < 14; ++i)
        sum = std::nearbyint(sum + q.Cell3[i].Count);
    // Each addition is rounded before the next one, so the order matters when the counts have
    // fractions. Under round-to-nearest-even, counts of 2.5 in cell 1 and 0.6 in cell 0 give
    // nearbyint(2 + 0.6) = 3, while the opposite order gives nearbyint(1 + 2.5) = 4.
    q.Subtotal3 = float(sum);
    for (EigyoData &e : want.gEigyoList) {
        e.Address[0] += e.Address[1];
        e.Address[1].clear();
    }
    // Change dates pass through the old date reading: a date stays, other texts are dropped.
    for (size_t i = 1; i < 10; ++i)
        want.gHenkouData.Row[i].HenkouDate.clear();
    for (MeiboRecord &m : want.gMeiboList) {
        // Each roster record is rebuilt from a default, copying only the members the 2000 layout
        // keeps.
        MeiboRecord w;
        w.SyokuinNo = m.SyokuinNo;
        w.Name = m.Name;
        w.BirthDate = m.BirthDate;
        w.SaiyoDate = m.SaiyoDate;
        w.SikakuCode = m.SikakuCode;
        w.GyosyuCode = m.GyosyuCode;
        w.SikakuNo = m.SikakuNo;
        w.Sex = m.Sex;
        w.Title = m.Title;
        w.School = m.School;
        w.Gakka = m.Gakka;
        w.MenkyoName = m.MenkyoName;
        // dates stay; the fixture's tag texts are not dates and are dropped
        w.MenkyoDate[0] = m.MenkyoDate[0] == QStringLiteral("H05/05/05") ? m.MenkyoDate[0] : QString();
        w.Keireki = m.Keireki;
        w.Keiken = m.Keiken;
        w.Syokusyu = m.Syokusyu;
        w.Biko = m.Biko;
        for (size_t slot : {0, 2, 4, 5, 6, 7})
            w.Bunrui[slot] = m.Bunrui[slot] == QStringLiteral("○") ? m.Bunrui[slot] : QString();
        w.Other = m.Other;
        m = w;
    }
    want.gKojiUtiOtherList = QList<KojiUtiOtherData>(want.gKojiUtiList.size());
    // Captions 6 to 8 come back as the default その他7 to その他9. Caption 9 becomes 経験年数, and caption
    // 10 keeps its reset value.
    for (size_t i = 6; i < 10; ++i)
        want.gMeiboOtherNames[i] = QStringLiteral("その他%1").arg(i + 1);
    want.gMeiboOtherNames[9] = QStringLiteral("経験年数");
    want.gMeiboOtherNames[10] = reset.gMeiboOtherNames[10];

    EXPECT_TRUE(got.gKihonData == want.gKihonData);
    EXPECT_TRUE(got.gSinseiData == want.gSinseiData);
    EXPECT_TRUE(got.gSikakuSyokuinData == want.gSikakuSyokuinData);
    EXPECT_TRUE(got.gKibouList == want.gKibouList);
    EXPECT_TRUE(got.gEigyoHeaderData == want.gEigyoHeaderData);
    EXPECT_TRUE(got.gEigyoList == want.gEigyoList);
    EXPECT_TRUE(got.gJVData == want.gJVData);
    EXPECT_TRUE(got.gKeisinKekkaData == want.gKeisinKekkaData);
    EXPECT_TRUE(got.gHenkouData == want.gHenkouData);
    ASSERT_EQ(got.gMeiboList.size(), 2);
    for (qsizetype i = 0; i < 2; ++i)
        EXPECT_TRUE(got.gMeiboList[i] == want.gMeiboList[i]) << i << ": " << differingFields(got.gMeiboList[i], want.gMeiboList[i]);
    // The record that had Bunrui[0] set was at index 0 and is stored second after the reversed
    // order is applied, so its mark reads back at index 1.
    EXPECT_EQ(got.gMeiboList[1].Bunrui[0], "○");
    EXPECT_EQ(got.gMeiboOtherNames, want.gMeiboOtherNames);
    EXPECT_EQ(got.gMeiboBunruiNames, want.gMeiboBunruiNames);
    EXPECT_TRUE(got.gKojiUtiList == want.gKojiUtiList);
    EXPECT_TRUE(got.gKojiUtiOtherList == want.gKojiUtiOtherList);
    EXPECT_TRUE(got.gTeiList == want.gTeiList);
    EXPECT_TRUE(got.gTaxData == want.gTaxData);
    expectReset(got);
    // The flag is cleared whether or not this reader set it, so later tests start from false.
    gDataFileIsOldFormat = false;
}

TEST(OldWriters, TextThatCannotBeStoredRefusesTheSaveAndKeepsTheOldFile)
{
    platform::clock::ScopedFixedClock clock(kNow);
    const QString path = folderFile(QStringLiteral("keep.qns"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old bytes");
    }
    mdlInitialize::InitAllData();
    // The contact name gets a character the stored text cannot hold.
    gKihonData.ChName = QStringLiteral("担当\U0001F600");
    using Save = DataFileResult (*)(const QString &);
    for (Save save : {Save(&mdlData2002FileIO::SaveDataFile2002), Save(&mdlDataFileIO::SaveDataFile2000)}) {
        const DataFileResult r = save(path);
        EXPECT_EQ(r.number(), datafileerror::InvalidArgument);
        // The refusal names the section that holds the bad text.
        EXPECT_TRUE(r.text().contains(QStringLiteral("会社情報"))) << r.text().toStdString();
        EXPECT_EQ(fileBytes(path), QByteArray("old bytes"));
    }
    // The bad name is cleared from the globals so later tests do not inherit it.
    mdlInitialize::InitAllData();
}

TEST(OldWriters, A50FileWrittenAgainAs50KeepsTheCellOrderAndRows17To29)
{
    platform::clock::ScopedFixedClock clock(kNow);
    const QString in = folderFile(QStringLiteral("in.qns"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oldfixtures::File2002().bytes);
    }
    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlData2002FileIO::LoadDataFile2002(in).ok());
    const RecordSet first = gRecordSet;
    // The first cell in memory carries the tag of stored element 1, so the reader does not keep
    // the stored cell order, and the writer must put it back for the byte check below to hold.
    EXPECT_EQ(first.gSikakuSyokuinData.Cell3[0].Text, "Q.Cell3.1");

    const QString out = folderFile(QStringLiteral("out.qns"));
    ASSERT_TRUE(mdlData2002FileIO::SaveDataFile2002(out).ok());
    mdlInitialize::InitAllData();
    ASSERT_TRUE(mdlData2002FileIO::LoadDataFile2002(out).ok());
    // A second round trip must give the same cells, application fields, roster and base record as
    // the first load.
    EXPECT_TRUE(gSikakuSyokuinData == first.gSikakuSyokuinData);
    EXPECT_EQ(gSikakuSyokuinData.Cell2[12].Text, "Q.Cell2.12");
    EXPECT_TRUE(gSinseiData == first.gSinseiData);
    EXPECT_TRUE(gMeiboList == first.gMeiboList);
    EXPECT_TRUE(gKihonData == first.gKihonData);

    // The 2002 block of 様式３-２ in the new file is the one the fixture holds.
    const QByteArray original = oldfixtures::File2002().bytes;
    const QByteArray written = fileBytes(out);
    // The block is built on its own with tag Q; finding its bytes in both the fixture and the new
    // file shows that the written block is the same as the one read.
    oldfixtures::Fx sikaku;
    sikaku.sikaku(QStringLiteral("Q"), 3, true);
    EXPECT_TRUE(written.contains(sikaku.b.bytes()));
    EXPECT_TRUE(original.contains(sikaku.b.bytes()));
    gDataFileIsOldFormat = false;
}

TEST(OldWriters, HeadersNameTheFormatAndTheEditionThatWroteIt)
{
    platform::clock::ScopedFixedClock clock(kNow);
    mdlInitialize::InitAllData();
    const double now = platform::clock::toOleDate(kNow);
    // Each case pairs a writer with the header bytes built independently by ByteBuilder, and with
    // the version the detector must report.
    struct Case {
        const char *what;
        DataFileResult (*save)(const QString &);
        QByteArray header;
        mdlDataFileIOBasic::DataFileVersion version;
    } cases[] = {
        // The 2000 format names the edition that wrote it, 4, as the program's major version.
        {"4.0", &mdlDataFileIO::SaveDataFile2000,
         testsupport::ByteBuilder().str("Talvor").i16(4).i16(0).i16(OSTREL_VERSION_PATCH).i16(4).i16(0).f64(now).bytes(),
         mdlDataFileIOBasic::dfv40},
        {"5.0", &mdlData2002FileIO::SaveDataFile2002,
         testsupport::ByteBuilder()
             .str("Talvor")
             .i16(OSTREL_VERSION_MAJOR)
             .i16(0)
             .i16(OSTREL_VERSION_PATCH)
             .i16(5)
             .i16(0)
             .f64(now)
             .bytes(),
         mdlDataFileIOBasic::dfv50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folderFile(QStringLiteral("h.qns"));
        ASSERT_TRUE(c.save(path).ok());
        // Only the leading header bytes are compared; the records after them are not.
        EXPECT_EQ(fileBytes(path).left(c.header.size()), c.header);
        EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(path, true), c.version);
    }
    mdlInitialize::InitAllData();
}
