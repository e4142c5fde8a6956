/*
 * Checks the current-format reader and writer in mdlData2007FileIO against files built by
 * fixture::DataFileBuilder, where each field holds its own "Block・path" text. A hand-built file
 * must load into the matching fields and encode back to the same bytes, and files of minors 0 and
 * 1 must also load. Other tests cover the roster written in display order, the exact header bytes,
 * and damaged counts or cut-short files refused as PastEndOfFile without touching the records in
 * memory. The rest cover missing files, text that cannot be stored, a failed write leaving the old
 * file whole, ApplyMeiboOrder and HasSenninData. Tests that use the path overloads or the save
 * from globals work on gRecordSet and gDataFileHeader, so they reset those globals first.
 */
#include "DataFileFixture.h"
#include "data/basShokuin.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlDataFileIOBasic.h"
#include "data/mdlInitialize.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Prompts.h"
#include "support/ByteBuilder.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using fixture::DataFileBuilder;
using fixture::flatten;
using fixture::FlatRecord;
namespace io = mdlData2007FileIO;

namespace {

DataFileResult load(const QByteArray &bytes, int minor, RecordSet &set, DataFileHeader *header = nullptr)
{
    // Wraps the bytes in a read-only buffer for the stream overload; the header output is
    // optional.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return io::LoadDataFile2007(buffer, minor, set, header);
}

QString writeFile(const QByteArray &bytes)
{
    // Returns the path even if opening fails, so the EXPECT records the failure and the test goes
    // on.
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("会社.qns"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An empty array when the file cannot be opened, which never equals the old contents the tests
    // expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares every field of every block the builder wrote with what was read.
void expectBlocksRead(const DataFileBuilder &b, const RecordSet &s, const DataFileHeader &h, int minor)
{
    // The builder keeps each block it wrote as a FlatRecord of path and value pairs under the
    // block's name. Each read record is flattened the same way and compared entry by entry, with
    // the sizes checked first.
    const auto &blocks = b.blocks();
    auto expectBlock = [&](const QString &name, const FlatRecord &actual) {
        // An ASSERT inside the lambda only returns from the lambda, so a missing or mismatched
        // block does not stop the checks on later blocks.
        ASSERT_TRUE(blocks.contains(name)) << name.toStdString();
        const FlatRecord &expected = blocks[name];
        ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].path, expected[i].path) << name.toStdString();
            EXPECT_EQ(actual[i].value, expected[i].value)
                << name.toStdString() << " " << expected[i].path.toStdString();
        }
    };
    expectBlock("Header", flatten(h));
    expectBlock("Kihon", flatten(s.gKihonData));
    expectBlock("Kessanki", flatten(s.gKessankiData));
    expectBlock("RegisteredAddress", flatten(s.gRegisteredAddressData));
    expectBlock("KyokaGyoshu", flatten(s.gKyokaGyoshuData));
    MeiboColumnNameData captions{s.gMeiboOtherNames, s.gMeiboBunruiNames};
    expectBlock("MeiboColumnNames", flatten(captions));
    for (qsizetype i = 0; i < s.gMeiboList.size(); ++i) {
        const QString name = QStringLiteral("Meibo%1").arg(i);
        // Only minor 2 stores the current roster shape; for the older minors, what was read is
        // converted with MeiboTo2005 before comparing.
        if (minor == 2)
            expectBlock(name, flatten(s.gMeiboList[i]));
        else
            expectBlock(name, flatten(basShokuin::MeiboTo2005(s.gMeiboList[i])));
    }
    expectBlock("Sinsei", flatten(s.gSinseiData));
    expectBlock("SikakuSyokuin", flatten(s.gSikakuSyokuinData));
    for (int i = 0; i < 10; ++i)
        expectBlock(QStringLiteral("Kibou%1").arg(i), flatten(s.gKibouList[size_t(i)]));
    expectBlock("EigyoHeader", flatten(s.gEigyoHeaderData));
    for (qsizetype i = 0; i < s.gEigyoList.size(); ++i)
        expectBlock(QStringLiteral("Eigyo%1").arg(i), flatten(s.gEigyoList[i]));
    expectBlock("JV", flatten(s.gJVData));
    expectBlock("Keisin", flatten(s.gKeisinKekkaData));
    expectBlock("Henkou", flatten(s.gHenkouData));
    for (qsizetype i = 0; i < s.gKojiUtiList.size(); ++i) {
        expectBlock(QStringLiteral("KojiUti%1").arg(i), flatten(s.gKojiUtiList[i]));
        expectBlock(QStringLiteral("KojiUtiOther%1").arg(i), flatten(s.gKojiUtiOtherList[i]));
    }
    for (qsizetype i = 0; i < s.gTeiList.size(); ++i)
        expectBlock(QStringLiteral("Tei%1").arg(i), flatten(s.gTeiList[i]));
    expectBlock("Tax", flatten(s.gTaxData));
    expectBlock("Gyotai", flatten(s.gGyotaiData));
    expectBlock("Betu", flatten(s.gBetuData));
    // Each of the 11 flags was written as a number, which the builder records as "N:" followed by
    // the value.
    const FlatRecord &gaitou = blocks["GaitouUmu"];
    ASSERT_EQ(gaitou.size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(gaitou[i].value, QStringLiteral("N:%1").arg(s.gGaitouUmu[size_t(i)]));
    // The KihonOther and Reserve blocks exist only from minor 1 on.
    if (minor >= 1) {
        expectBlock("KihonOther", flatten(s.gKihonOtherData));
        expectBlock("Reserve", flatten(s.gReserveData));
    }
}

}  // namespace

TEST(mdlData2007FileIO, HandBuiltFileReadsIntoEveryFieldAndWritesBackByteForByte)
{
    const DataFileBuilder b;
    RecordSet set;
    DataFileHeader header;
    const DataFileResult result = load(b.bytes(), 2, set, &header);
    ASSERT_TRUE(result.ok()) << result.text().toStdString();

    // The builder's default file holds three staff, two offices, two construction pages and two
    // destinations, and the counts and order are derived from those.
    EXPECT_EQ(set.gMeiboCount, 3);
    EXPECT_EQ(set.gMeiboOrder, (QList<int>{0, 1, 2}));
    EXPECT_EQ(set.gEigyoList.size(), 2);
    EXPECT_EQ(set.gKojiUtiCount, 2);
    EXPECT_EQ(set.gTeiCount, 2);
    expectBlocksRead(b, set, header, 2);

    // A few fields by their own names, so that a name bound to the wrong member shows too.
    EXPECT_EQ(set.gKihonData.CorpName[0], QStringLiteral("Kihon・CorpName[0]"));
    EXPECT_EQ(set.gKihonData.Fax.Bango, QStringLiteral("Kihon・Fax.Bango"));
    EXPECT_EQ(set.gSinseiData.KessanDate[3].Era, QStringLiteral("Sinsei・KessanDate[3].Era"));
    EXPECT_EQ(set.gSinseiData.Hiritu[5], QStringLiteral("Sinsei・Hiritu[5]"));
    EXPECT_EQ(set.gMeiboList[2].Other[9], QStringLiteral("Meibo2・Other[9]"));
    EXPECT_EQ(set.gMeiboList[1].Bunrui[15], QStringLiteral("Meibo1・Bunrui[15]"));
    EXPECT_EQ(set.gSikakuSyokuinData.Cell2[12].Text, QStringLiteral("SikakuSyokuin・Cell2[12].Text"));
    EXPECT_EQ(set.gKeisinKekkaData.KijunDate.Era, QStringLiteral("Keisin・KijunDate.Era"));
    EXPECT_EQ(set.gTeiList[1].Daihyo, QStringLiteral("Tei1・Daihyo"));
    EXPECT_EQ(set.gReserveData.SpareString[50], QStringLiteral("Reserve・SpareString[50]"));
    EXPECT_EQ(set.gMeiboOtherNames[10], QStringLiteral("MeiboColumnNames・OtherNames[10]"));

    QByteArray written;
    // Encoding what was read must reproduce the hand-built file exactly, first in length and then
    // byte for byte.
    ASSERT_TRUE(io::EncodeDataFile2007(set, header, written).ok());
    EXPECT_EQ(written.size(), b.bytes().size());
    EXPECT_TRUE(written == b.bytes());
}

TEST(mdlData2007FileIO, OlderCurrentFormatsRead)
{
    for (int minor : {0, 1}) {
        fixture::Options o;
        o.minor = minor;
        const DataFileBuilder b(o);
        RecordSet set;
        // These are set before loading; a minor 0 file has no KihonOther or Reserve block, so the
        // values must survive.
        set.gKihonOtherData.Other[0] = QStringLiteral("前のその他4");
        set.gReserveData.SpareLong[3] = 42;
        DataFileHeader header;
        const DataFileResult result = load(b.bytes(), minor, set, &header);
        ASSERT_TRUE(result.ok()) << minor << " " << result.text().toStdString();
        expectBlocksRead(b, set, header, minor);
        ASSERT_EQ(set.gMeiboList.size(), 3);
        EXPECT_EQ(set.gMeiboList[0].Bunrui[7], QStringLiteral("Meibo0・Bunrui[7]"));
        // In the older roster shape only the first eight Bunrui slots come from the file.
        EXPECT_TRUE(set.gMeiboList[0].Bunrui[8].isEmpty());
        // The last value of the older roster block, with its "N:" prefix removed, lands in
        // SenninCode[7].
        EXPECT_EQ(set.gMeiboList[0].SenninCode[7], b.blocks()["Meibo0"].last().value.mid(2).toInt());
        if (minor == 0) {
            EXPECT_EQ(set.gKihonOtherData.Other[0], QStringLiteral("前のその他4"));
            EXPECT_EQ(set.gReserveData.SpareLong[3], 42);
        }
    }
}

TEST(mdlData2007FileIO, NineZeroLeavesOtherItemsInMemoryThroughThePathReader)
{
    fixture::Options o;
    o.minor = 0;
    const QString path = writeFile(DataFileBuilder(o).bytes());
    gRecordSet = RecordSet();
    // Set in the globals before loading, because the minor 0 file has no block that would replace
    // it.
    gKihonOtherData.Other[6] = QStringLiteral("その他10の内容");
    gDataFileIsOldFormat = true;
    ASSERT_TRUE(io::LoadDataFile2007(path, 0).ok());
    EXPECT_EQ(gKihonOtherData.Other[6], QStringLiteral("その他10の内容"));
    EXPECT_EQ(gKihonData.Mail, QStringLiteral("Kihon・Mail"));
    // Reading a current-format file clears the older-format flag that was set above.
    EXPECT_FALSE(gDataFileIsOldFormat);
    EXPECT_EQ(gDataFileHeader.FormatMajor, 9);
}

TEST(mdlData2007FileIO, RosterIsWrittenInDisplayOrderAndReadsBackInThatOrder)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gMeiboList = QList<MeiboRecord>(3);
    set.gMeiboCount = 3;
    const char *names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        set.gMeiboList[i].SyokuinNo = QString::fromLatin1(names[i]);
    // The display order puts C, then A, then B.
    set.gMeiboOrder = {2, 0, 1};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(io::SaveDataFile2007(buffer, set).ok());
    // Saving applies the order to the set in place and leaves it as identity.
    EXPECT_EQ(set.gMeiboOrder, (QList<int>{0, 1, 2}));
    EXPECT_EQ(set.gMeiboList[0].SyokuinNo, QStringLiteral("C"));

    // The three staff records follow the count in the file as C, A, B.
    const QByteArray bytes = buffer.data();
    // Strings are stored as a two-byte little-endian length followed by the text, as the header
    // test shows, so "01 00" plus the letter is the one-letter String. Checking c > 0 also rules
    // out a missing match, since indexOf returns -1.
    const qsizetype c = bytes.indexOf(QByteArray::fromHex("0100") + "C");
    const qsizetype a = bytes.indexOf(QByteArray::fromHex("0100") + "A");
    const qsizetype bb = bytes.indexOf(QByteArray::fromHex("0100") + "B");
    EXPECT_TRUE(c > 0 && c < a && a < bb);

    RecordSet back;
    ASSERT_TRUE(load(bytes, 2, back).ok());
    ASSERT_EQ(back.gMeiboList.size(), 3);
    EXPECT_EQ(back.gMeiboList[0].SyokuinNo, QStringLiteral("C"));
    EXPECT_EQ(back.gMeiboList[1].SyokuinNo, QStringLiteral("A"));
    EXPECT_EQ(back.gMeiboList[2].SyokuinNo, QStringLiteral("B"));
    EXPECT_EQ(back.gMeiboOrder, (QList<int>{0, 1, 2}));
    // Reading back the reordered set must give exactly the set as it stands after the save.
    EXPECT_EQ(back, set);
}

TEST(mdlData2007FileIO, SaveWritesTheCurrentHeaderAndEmptyStringsAsTwoZeroBytes)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
    RecordSet set;
    mdlInitialize::InitAllData(set);
    set.gKihonData.KessanKi = QStringLiteral("abc");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(io::SaveDataFile2007(buffer, set).ok());
    // KessanKi is the first field after the header, so its three bytes follow the date directly.
    // Each empty date string then takes only its two-byte zero length.
    const QByteArray expected = testsupport::ByteBuilder()
                                    .str(QStringLiteral("Talvor"))
                                    .i16(OSTREL_VERSION_MAJOR)
                                    .i16(0)
                                    .i16(OSTREL_VERSION_PATCH)
                                    .i16(9)
                                    .i16(2)
                                    .f64(46368.75)  // 2026-12-12 18:00
                                    .hex("03 00 61 62 63")
                                    .hex("00 00 00 00");  // Dates[0], Dates[1]
    EXPECT_EQ(buffer.data().left(expected.size()), expected);
    // The save updates the global header even though it wrote from a separate set.
    EXPECT_EQ(gDataFileHeader.FormatMinor, 2);
}

TEST(mdlData2007FileIO, DestinationCountZeroReadsAsOneEmptyDestination)
{
    // Both a zero count and a negative count are covered.
    for (int count : {0, -5}) {
        fixture::Options o;
        o.destinations = count;
        const DataFileBuilder b(o);
        RecordSet set;
        ASSERT_TRUE(load(b.bytes(), 2, set).ok()) << count;
        // The reader substitutes one empty destination without reading one from the file, so the
        // Tax and Reserve tags still land in their own fields.
        EXPECT_EQ(set.gTeiCount, 1);
        ASSERT_EQ(set.gTeiList.size(), 1);
        EXPECT_EQ(set.gTeiList[0], TeiData{});
        // Every later block still reads from the right place.
        EXPECT_EQ(set.gTaxData.Zeimusyo, QStringLiteral("Tax・Zeimusyo"));
        EXPECT_EQ(set.gReserveData.SpareString[0], QStringLiteral("Reserve・SpareString[0]"));
    }
}

TEST(mdlData2007FileIO, EmptyRosterAndEmptyListsRead)
{
    fixture::Options o;
    o.staff = 0;
    o.offices = 0;
    o.pages = 0;
    RecordSet set;
    // No staff, offices or construction pages: the lists read as empty and no error is raised.
    ASSERT_TRUE(load(DataFileBuilder(o).bytes(), 2, set).ok());
    EXPECT_EQ(set.gMeiboCount, 0);
    EXPECT_TRUE(set.gMeiboOrder.isEmpty());
    EXPECT_TRUE(set.gEigyoList.isEmpty());
    EXPECT_EQ(set.gKojiUtiCount, 0);
}

TEST(mdlData2007FileIO, ImpossibleCountsAreRefusedAsDamaged)
{
    const DataFileBuilder b;
    struct Patch {
        const char *mark;
        qint64 value;
        int width;
    };
    // Each patch is the byte offset of a count, taken from the builder's marks, with the value and
    // width to write there. A count that is too large, or negative, must be refused before
    // anything is read past the end; 4 for a roster of three makes the reader run out of bytes.
    const Patch patches[] = {
        {"count:Meibo", -1, 4},
        {"count:Meibo", 0x7FFFFFFF, 4},
        {"count:Meibo", 4, 4},  // one more than the file holds
        {"count:Eigyo", -1, 2},
        {"count:Eigyo", 30000, 2},
        {"count:KojiUti", -2, 4},
        {"count:KojiUti", 1000000, 4},
        {"count:Tei", 100000000, 4},
    };
    for (const Patch &p : patches) {
        QByteArray bytes = b.bytes();
        const qsizetype at = b.marks()[QString::fromLatin1(p.mark)];
        for (int i = 0; i < p.width; ++i)
            bytes[at + i] = char((p.value >> (8 * i)) & 0xFF);
        RecordSet set;
        const DataFileResult r = load(bytes, 2, set);
        EXPECT_FALSE(r.ok()) << p.mark << " " << p.value;
        EXPECT_EQ(r.number(), datafileerror::PastEndOfFile);
        EXPECT_TRUE(r.text().contains(QStringLiteral("破損"))) << p.mark;
    }

    // A String whose count runs past the end of the file.
    QByteArray tail = b.bytes();
    const qsizetype lastString = b.marks()[QStringLiteral("block:Reserve")];
    tail.truncate(lastString);
    // The last String's length becomes FFFF (65535) while only three bytes follow.
    tail += QByteArray::fromHex("FFFF") + "abc";
    RecordSet set;
    EXPECT_FALSE(load(tail, 2, set).ok());

    // A Variant with a tag the file format never holds.
    QByteArray variant = b.bytes();
    RecordSet probe;
    // A normal load gives the Other strings, whose encoded sizes locate the field after them.
    ASSERT_TRUE(load(b.bytes(), 2, probe).ok());
    qsizetype at = b.marks()[QStringLiteral("block:KihonOther")];
    for (const QString &s : probe.gKihonOtherData.Other)
        at += 2 + platform::cp932::encode(s).size();
    variant[at] = char(0x20);
    variant[at + 1] = char(0x20);
    const DataFileResult r = load(variant, 2, set);
    EXPECT_FALSE(r.ok());

    // The caller shows it through the error reporter: one exclamation box with the damage message.
    platform::ScriptedPrompts prompts;
    prompts.answer(platform::vbOK);
    platform::ScopedPromptService scope(&prompts);
    r.show();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("このファイルは破損しているため読み込めません。"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
}

TEST(mdlData2007FileIO, EveryProperPrefixIsRefusedAndLeavesTheRecordsAlone)
{
    fixture::Options o;
    o.staff = 1;
    o.offices = 1;
    o.pages = 1;
    o.destinations = 1;
    // Short tags keep the file small enough to try every cut length.
    o.shortTags = true;
    const DataFileBuilder builder(o);
    const QByteArray whole = builder.bytes();
    // Every proper prefix, including the empty file, must fail as PastEndOfFile.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        RecordSet set;
        const DataFileResult r = load(whole.left(n), 2, set);
        ASSERT_FALSE(r.ok()) << n;
        ASSERT_EQ(r.number(), datafileerror::PastEndOfFile) << n;
    }

    // Through the file path: the records in memory stay exactly as they were.
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    gRecordSet = RecordSet();
    mdlInitialize::InitAllData();
    gKihonData.CorpName[0] = QStringLiteral("開いている会社");
    gMeiboOrder = {3, 1, 2, 0};
    const RecordSet before = gRecordSet;
    const DataFileHeader headerBefore = gDataFileHeader;
    // Cuts at every block's start and a byte either side of it, and spread through the file.
    QList<qsizetype> cuts;
    // Cuts every 997 bytes, plus every marked offset and its neighbours within the file, keep the
    // number of files written small.
    for (qsizetype n = 0; n < whole.size(); n += 997)
        cuts.append(n);
    for (const qsizetype at : builder.marks())
        for (qsizetype n : {at - 1, at, at + 1})
            if (n >= 0 && n < whole.size())
                cuts.append(n);
    for (const qsizetype n : std::as_const(cuts)) {
        const QString path = writeFile(whole.left(n));
        const DataFileResult r = io::LoadDataFile2007(path, 2);
        ASSERT_FALSE(r.ok()) << n;
        // The message for a failure through the path names the file.
        EXPECT_TRUE(r.text().contains(path));
        // Neither the records nor the header in memory may change on a failed load.
        ASSERT_TRUE(gRecordSet == before) << n;
        ASSERT_TRUE(gDataFileHeader == headerBefore) << n;
    }
}

TEST(mdlData2007FileIO, MissingFileAndUnknownMinorAreReported)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    DataFileResult r = io::LoadDataFile2007(QDir(folder).filePath(QStringLiteral("ない.qns")), 2);
    // A missing file and a missing folder are reported with different numbers.
    EXPECT_EQ(r.number(), MdlErrTrap::errFileNotFound);
    EXPECT_EQ(r.text(), QStringLiteral("ﾌｧｲﾙが見つかりません。"));
    r = io::LoadDataFile2007(QDir(folder).filePath(QStringLiteral("ない/ない.qns")), 2);
    EXPECT_EQ(r.number(), MdlErrTrap::errPathNotFound);

    RecordSet set;
    // Minor 3 is not a known minor, so even a well-formed file is refused.
    EXPECT_FALSE(load(DataFileBuilder().bytes(), 3, set).ok());
}

TEST(mdlData2007FileIO, UnstorableTextRefusesTheSaveAndNamesTheField)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    // One case has a character that cannot be stored, in staff record 1. The other has 70000
    // characters, more than a two-byte length can count, in staff record 0.
    const struct {
        int staff;
        QString text;
        const char *expectedWords;
    } cases[] = {
        {1, QStringLiteral("髙橋🙂"), "保存できない文字"},
        {0, QString(70000, QLatin1Char('x')), "文字数が多すぎる"},
    };
    for (const auto &c : cases) {
        gRecordSet = RecordSet();
        mdlInitialize::InitAllData();
        gMeiboList[c.staff].Name[0] = c.text;
        const QString path = writeFile("old file");
        const DataFileResult r = io::SaveDataFile2007(path);
        EXPECT_FALSE(r.ok());
        // The message names the roster record counted from one, and the field with its member
        // name.
        const QString where = QStringLiteral("職員名簿 %1件目 氏名（Name[0]）").arg(c.staff + 1);
        EXPECT_TRUE(r.text().contains(where)) << r.text().toStdString();
        EXPECT_TRUE(r.text().contains(QString::fromUtf8(c.expectedWords))) << r.text().toStdString();
        // The existing file must be untouched after the refusal.
        EXPECT_EQ(readFile(path), QByteArray("old file"));
    }
}

TEST(mdlData2007FileIO, FailedWriteLeavesTheOldFileAsItWas)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    gRecordSet = RecordSet();
    mdlInitialize::InitAllData();
    const QByteArray old = DataFileBuilder().bytes();
    const QString path = writeFile(old);

    // Files may grow to at most 4 KB while we save: the new file cannot be written completely.
    rlimit saved{};
    // Files may grow to 4096 bytes at most during the save. SIGXFSZ is ignored so that writing
    // past the limit fails with an error instead of ending the process, and both are restored
    // before any assertion can return.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const DataFileResult r = io::SaveDataFile2007(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(r.ok());
    // The failed write is reported as a full disk.
    EXPECT_EQ(r.number(), MdlErrTrap::errDeviceIO);
    EXPECT_EQ(r.text(), QStringLiteral("ﾃﾞｨｽｸがいっぱいです。"));
    EXPECT_TRUE(readFile(path) == old);
    // No leftover second file may remain in the folder next to the old one.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 1);
}

TEST(mdlData2007FileIO, SaveThenLoadThroughFilesKeepsEveryRecord)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    RecordSet original;
    // The hand-built file, read into a separate set, supplies records where every field holds
    // distinct text.
    ASSERT_TRUE(load(DataFileBuilder().bytes(), 2, original).ok());
    gRecordSet = original;
    const QString path = writeFile("old");
    ASSERT_TRUE(io::SaveDataFile2007(path).ok());

    gRecordSet = RecordSet();
    ASSERT_TRUE(io::LoadDataFile2007(path, 2).ok());
    EXPECT_TRUE(gRecordSet == original);
}

TEST(mdlData2007FileIO, ApplyMeiboOrderNeverLosesOrRepeatsARecord)
{
    const struct {
        QList<int> order;
        const char *expected;
    } cases[] = {
        {{2, 0, 1}, "CAB"},
        {{0, 1, 2}, "ABC"},
        {{2}, "CAB"},           // short order: the rest follow in their order
        {{1, 1, 7, -1, 0}, "BAC"},  // repeats and out-of-range entries skipped
        {{}, "ABC"},
    };
    for (const auto &c : cases) {
        RecordSet set;
        set.gMeiboList = QList<MeiboRecord>(3);
        for (int i = 0; i < 3; ++i)
            set.gMeiboList[i].SyokuinNo = QString(QChar('A' + i));
        set.gMeiboCount = 3;
        set.gMeiboOrder = c.order;
        mdlDataFileIOBasic::ApplyMeiboOrder(set);
        QString got;
        for (const MeiboRecord &m : set.gMeiboList)
            got += m.SyokuinNo;
        EXPECT_EQ(got, QString::fromLatin1(c.expected));
        // After reordering, the order is always the identity and the count is unchanged.
        EXPECT_EQ(set.gMeiboOrder, (QList<int>{0, 1, 2}));
        EXPECT_EQ(set.gMeiboCount, 3);
    }
}

TEST(mdlData2007FileIO, HasSenninDataLooksAtClassDigitsAndPositiveCodes)
{
    RecordSet set;
    set.gMeiboList = QList<MeiboRecord>(4);
    // A nonzero class digit counts, as does a positive code. The negative code in record 2 does
    // not count, and index 4 is past the end of the list, so both give false.
    set.gMeiboList[1].SenninClass2[27] = 1;
    set.gMeiboList[2].SenninCode[0] = -3;
    set.gMeiboList[3].SenninCode[7] = 12;
    EXPECT_FALSE(basShokuin::HasSenninData(set, 0));
    EXPECT_TRUE(basShokuin::HasSenninData(set, 1));
    EXPECT_FALSE(basShokuin::HasSenninData(set, 2));
    EXPECT_TRUE(basShokuin::HasSenninData(set, 3));
    EXPECT_FALSE(basShokuin::HasSenninData(set, 4));
}
