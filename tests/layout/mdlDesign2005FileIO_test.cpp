#include "LayoutFixtures.h"

#include "data/RecordSet.h"
#include "layout/mdlDesign2002FileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/Cp932.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>

using namespace layoutfixtures;
using testsupport::ByteBuilder;

namespace {

mdlDesignFileIOBasic::ProbeResult probeBytes(const QByteArray &bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    return mdlDesignFileIOBasic::probe(buf);
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const Ver kAllVersions[] = {Ver::V81, Ver::V80, Ver::V50, Ver::V40};

// One default sheet named "A" with one empty page, from the record tables.
QByteArray smallestLayoutBytes()
{
    ByteBuilder b;
    b.str("Talvor").i16(8).i16(1);                      // header, 12 bytes
    b.i16(1).i16(1).i32(1).i32(0).str("A");             // name list: count, descriptor, names
    b.str("A").i32(9).i32(11907).i32(16840).i32(1);     // Name, SizeNo, SizeCx, SizeCy, ShType
    b.i32(0).i32(0).i32(0).i32(0).i32(1);               // PrtMode, PrtPosiX, PrtPosiY, MainShNo, MaxPage
    b.f32(0).f32(0).i32(0);                             // MarginX, MarginY, Orientation
    b.i16(1);                                           // page count
    b.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);        // the six counters
    b.str(QString()).f32(100).i32(0).i32(0);            // PicFilePath, PicFileZoom, offsets
    for (int i = 0; i < 8; ++i)                         // eight empty blocks
        b.i16(0);
    return b.bytes();
}

}  // namespace

TEST(mdlDesign2005FileIO, SmallestLayoutIsExactlyTheDocumentedBytes)
{
    CDesignSheets sheets;
    sheets.Add(nullptr, 0, "A", "A");
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    const QByteArray expected = smallestLayoutBytes();
    EXPECT_EQ(expected.size(), 122);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

TEST(mdlDesign2005FileIO, FixturesOfEveryVersionReadIntoTheModel)
{
    for (Ver v : kAllVersions) {
        CDesignSheets sheets;
        const DesignFileResult r = readAs(v, fixture(v), sheets);
        ASSERT_TRUE(r.ok) << verName(v) << ": " << r.message.toStdString();
        expectFixtureModel(sheets, v);
    }
}

TEST(mdlDesign2005FileIO, Version81FixtureIsRewrittenByteForByte)
{
    CDesignSheets sheets;
    ASSERT_TRUE(readAs(Ver::V81, fixture(Ver::V81), sheets));
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    EXPECT_EQ(bytes.toHex(' '), fixture(Ver::V81).toHex(' '));
}

TEST(mdlDesign2005FileIO, OlderVersionsAreWrittenBackAsVersion81WithTheMembersAsRead)
{
    for (Ver v : {Ver::V80, Ver::V50, Ver::V40}) {
        CDesignSheets sheets;
        ASSERT_TRUE(readAs(v, fixture(v), sheets));
        QByteArray bytes;
        ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
        EXPECT_EQ(probeBytes(bytes).code, mdlDesignFileIOBasic::DesignFormat81);
        CDesignSheets again;
        ASSERT_TRUE(readAs(Ver::V81, bytes, again));
        const auto p = again.Item(1)->DPages->Item(1);
        EXPECT_EQ(p->Labels->Item(1)->Reduce, 2) << verName(v);
        EXPECT_EQ(p->Datas->Item(1)->shNo, expectedDataRef(v).shNo) << verName(v);
        EXPECT_EQ(p->Datas->Item(1)->DtNo, expectedDataRef(v).DtNo) << verName(v);
        EXPECT_EQ(p->Pics->Item(1)->pic->storedBytes(), foreignPictureBytes());
    }
}

TEST(mdlDesign2005FileIO, JapaneseSheetNameSurvivesAWriteAndRead)
{
    const QString name = u("様式３-１ 業態調書－親子会社に関する調書");
    CDesignSheets sheets;
    sheets.Add(nullptr, 0, name, name);
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    // "－" is stored as 81 7C.
    EXPECT_TRUE(bytes.contains(platform::cp932::encode(name)));
    EXPECT_TRUE(bytes.contains(QByteArray("\x81\x7C", 2)));

    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(u("様式.stn"));
    gDesignSheets() = std::move(sheets);
    ASSERT_TRUE(mdlDesign2005FileIO::SaveDesignFile(path));
    gDesignSheets().clear();
    ASSERT_EQ(mdlDesignFileIOBasic::GetDesignFileVersion(path).code, mdlDesignFileIOBasic::DesignFormat81);
    ASSERT_TRUE(mdlDesign2005FileIO::LoadDesignFile(path, 1));
    ASSERT_EQ(gDesignSheets().Count(), 1);
    EXPECT_EQ(gDesignSheets().Item(name)->Name, name);
    gDesignSheets().clear();
}

TEST(mdlDesign2005FileIO, HeaderMagicIsNotRequiredAndTrailingBytesAreNotRead)
{
    ByteBuilder b;
    header(b, Ver::V81, "Other!!");
    const QByteArray body = fixture(Ver::V81).mid(12);
    const QByteArray foreignMagic = b.bytes() + body;
    EXPECT_EQ(probeBytes(foreignMagic).code, mdlDesignFileIOBasic::DesignFormat81);
    CDesignSheets a;
    ASSERT_TRUE(readAs(Ver::V81, foreignMagic, a));
    expectFixtureModel(a, Ver::V81);

    CDesignSheets c;
    ASSERT_TRUE(readAs(Ver::V81, fixture(Ver::V81) + QByteArray(37, '\xEE'), c));
    expectFixtureModel(c, Ver::V81);
}

TEST(mdlDesign2005FileIO, TheNameListEntryNamesTheSheetOverItsRecord)
{
    CDesignSheets sheets;
    sheets.Add(nullptr, 0, "A", "A");
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    // The name list's entry is at offset 24 (after header and descriptor); the record's Name follows.
    bytes[26] = 'L';
    CDesignSheets read;
    ASSERT_TRUE(readAs(Ver::V81, bytes, read));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item("L")->Name, u("L"));
    EXPECT_EQ(read.Item("A"), nullptr);
}

TEST(mdlDesign2005FileIO, NameListCountDecidesHowManySheetsAreRead)
{
    // Count 1 with a descriptor of two names (lower bound 5): one sheet, keyed by the first name.
    CDesignSheets one;
    one.Add(nullptr, 0, "A", "A");
    QByteArray written;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(one, written));
    ByteBuilder b;
    header(b, Ver::V81);
    b.i16(1).i16(1).i32(2).i32(5).str("first").str("second");
    CDesignSheets read;
    ASSERT_TRUE(readAs(Ver::V81, b.bytes() + written.mid(12 + 12 + 3), read));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item("first")->Name, u("first"));
}

TEST(mdlDesign2005FileIO, FrameBoxWidthIsRoundedHalfToEven)
{
    struct Case {
        float stored;
        int expected;
    };
    const Case cases[] = {{300.0f, 300}, {300.5f, 300}, {301.5f, 302}, {299.4f, 299}, {-0.5f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 300}, {3.0e10f, 300}};
    for (const Case &c : cases) {
        CDesignSheets sheets;
        ASSERT_TRUE(readAs(Ver::V81, fixture(Ver::V81, c.stored), sheets));
        EXPECT_EQ(sheets.Item(1)->DPages->Item(1)->Wakus->Item(1)->WWidth, c.expected) << c.stored;
    }
}

TEST(mdlDesign2005FileIO, AnyNonZeroFlagReadsTrue)
{
    QByteArray bytes = fixture(Ver::V81);
    // The label's Equal flag follows prt and its Text.
    const QByteArray text = platform::cp932::encode(u("ラベル（表紙）"));
    const qsizetype at = bytes.indexOf(text) + text.size();
    bytes[at] = 1;
    bytes[at + 1] = 0;
    CDesignSheets sheets;
    ASSERT_TRUE(readAs(Ver::V81, bytes, sheets));
    EXPECT_TRUE(sheets.Item(1)->DPages->Item(1)->Labels->Item(1)->Equal);
}

TEST(mdlDesignFileIOBasic, ProbeDecidesByTheHeaderVersion)
{
    using namespace mdlDesignFileIOBasic;
    struct Case {
        int major, minor, code;
        int message;  // 0 none, 1 unknown, 2 newer
    };
    const Case cases[] = {
        {8, 0, DesignFormat80, 0}, {8, 1, DesignFormat81, 0}, {5, 0, DesignFormat50, 0}, {4, 0, DesignFormat40, 0},
        {3, 0, 0, 0},              {7, 5, 0, 0},              {0, 0, 0, 0},              {-1, 3, 0, 0},
        {9, 0, 0, 2},              {8, 2, 0, 2},              {12, -4, 0, 2},            {8, -1, 0, 1},
        {5, 1, 0, 1},              {4, 2, 0, 1},              {4, -1, 0, 1},
    };
    for (const Case &c : cases) {
        ByteBuilder b;
        b.str("Talvor").i16(c.major).i16(c.minor);
        const ProbeResult r = GetDesignFileVersion(writeFile("a.stn", b.bytes()));
        EXPECT_EQ(r.code, c.code) << c.major << "." << c.minor;
        const QString expected = c.message == 1 ? unknownVersionMessage() : c.message == 2 ? newerVersionMessage() : QString();
        EXPECT_EQ(r.warning, expected) << c.major << "." << c.minor;
        EXPECT_TRUE(r.error.ok);
    }
    EXPECT_TRUE(newerVersionMessage().contains(u("\r\n\r\nご利用いただくためには")));
}

TEST(mdlDesignFileIOBasic, ProbeLooksAtTheNameFirst)
{
    using namespace mdlDesignFileIOBasic;
    const QByteArray good = fixture(Ver::V81);
    EXPECT_EQ(GetDesignFileVersion(writeFile("UPPER.STN", good)).code, DesignFormat81);
    EXPECT_EQ(GetDesignFileVersion(writeFile("a.stn.bak", good)).code, 0);
    EXPECT_EQ(GetDesignFileVersion(writeFile("noext", good)).code, 0);
    EXPECT_EQ(GetDesignFileVersion(QDir(testsupport::TestEnvironment::freshFolder()).filePath("missing.stn")).code, 0);
    EXPECT_EQ(GetDesignFileVersion(QString()).code, 0);
    // Too short for a header: the missing bytes read as zeros, silently.
    for (int n = 0; n < 9; ++n) {
        const ProbeResult r = GetDesignFileVersion(writeFile("short.stn", good.left(n)));
        EXPECT_EQ(r.code, 0) << n;
        EXPECT_TRUE(r.warning.isEmpty()) << n;
    }
}

TEST(mdlDesign2005FileIO, EveryProperPrefixOfEveryFixtureIsRefused)
{
    for (Ver v : kAllVersions) {
        const QByteArray whole = fixture(v);
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const QByteArray prefix = whole.left(n);
            const auto probe = probeBytes(prefix);
            // Until the major version's first byte nothing is recognised; after it the probe names
            // a version whose reader refuses what is missing.
            if (n < 9) {
                EXPECT_EQ(probe.code, 0) << verName(v) << " " << n;
            }
            EXPECT_TRUE(probe.warning.isEmpty());
            CDesignSheets sheets;
            const DesignFileResult r = readAs(v, prefix, sheets);
            EXPECT_FALSE(r.ok) << verName(v) << " " << n;
            EXPECT_EQ(r.errorNumber, designfile::ErrInputPastEnd);
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

TEST(mdlDesign2005FileIO, DamagedStructuresAreRefused)
{
    const QByteArray good = fixture(Ver::V81);
    auto patched = [&](qsizetype at, const QByteArray &bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const qsizetype firstPageCount = good.indexOf(platform::cp932::encode(u("C:\\pic\\back.bmp"))) - 2 - 12 - 2;
    const QByteArray picPrefix = QByteArray("\x02\x00\x00\x00\x11\x20", 6);
    const qsizetype picTag = good.indexOf(picPrefix) + 4;
    ASSERT_GT(picTag, 4);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"negative sheet count", patched(12, QByteArray("\xFF\xFF", 2))},
        {"two dimensions", patched(14, QByteArray("\x02\x00", 2))},
        {"more sheets than names", patched(12, QByteArray("\x03\x00", 2))},
        {"negative element count", patched(16, QByteArray("\xFF\xFF\xFF\xFF", 4))},
        {"negative page count", patched(firstPageCount, QByteArray("\x00\x80", 2))},
        {"huge page count", patched(firstPageCount, QByteArray("\xFF\x7F", 2))},
        {"picture not a byte array", patched(picTag, QByteArray("\x08\x00", 2))},
        {"picture length past the end", patched(picTag + 4, QByteArray("\xFF\xFF\xFF\x7F", 4))},
    };
    for (const Case &c : cases) {
        CDesignSheets sheets;
        const DesignFileResult r = readAs(Ver::V81, c.bytes, sheets);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.message.isEmpty()) << c.what;
    }

    // Two sheets whose names differ only in letter case: refused, not one of them dropped.
    ByteBuilder b;
    header(b, Ver::V81);
    b.i16(2).i16(1).i32(2).i32(0).str("Sheet").str("SHEET");
    CDesignSheets one;
    one.Add(nullptr, 0, "Sheet", "Sheet");
    QByteArray sheetBytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(one, sheetBytes));
    const QByteArray body = sheetBytes.mid(12 + 12 + 7);
    CDesignSheets dup;
    const DesignFileResult r = readAs(Ver::V81, b.bytes() + body + body, dup);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(u("SHEET")));
}

TEST(mdlDesign2005FileIO, FailedLoadLeavesTheLayoutInMemoryAsItWas)
{
    gDesignSheets().clear();
    gDesignSheets().Add(nullptr, 0, "keep", "keep");
    gStyleFileIsOldFormat = false;
    const QByteArray cut = fixture(Ver::V80).left(300);
    const DesignFileResult r = mdlDesign2005FileIO::LoadDesignFile(writeFile("cut.stn", cut), 0);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(gDesignSheets().Count(), 1);
    EXPECT_TRUE(gDesignSheets().Exists("keep"));
    EXPECT_FALSE(gStyleFileIsOldFormat);

    const DesignFileResult missing =
        mdlDesign2005FileIO::LoadDesignFile(QDir(testsupport::TestEnvironment::freshFolder()).filePath("no.stn"), 1);
    EXPECT_EQ(missing.errorNumber, designfile::ErrFileNotFound);
    EXPECT_TRUE(gDesignSheets().Exists("keep"));
    gDesignSheets().clear();
}

TEST(mdlDesign2005FileIO, SuccessfulLoadsMarkOlderVersions)
{
    struct Case {
        Ver v;
        bool old;
    };
    for (const Case c : {Case{Ver::V81, false}, Case{Ver::V80, true}, Case{Ver::V50, true}, Case{Ver::V40, true}}) {
        const QString path = writeFile("v.stn", fixture(c.v));
        gStyleFileIsOldFormat = !c.old;
        DesignFileResult r;
        switch (mdlDesignFileIOBasic::GetDesignFileVersion(path).code) {
        case mdlDesignFileIOBasic::DesignFormat81:
            r = mdlDesign2005FileIO::LoadDesignFile(path, 1);
            break;
        case mdlDesignFileIOBasic::DesignFormat80:
            r = mdlDesign2005FileIO::LoadDesignFile(path, 0);
            break;
        case mdlDesignFileIOBasic::DesignFormat50:
            r = mdlDesign2002FileIO::LoadDesignFile(path);
            break;
        case mdlDesignFileIOBasic::DesignFormat40:
            r = mdlDesignFileIO::LoadDesignFile(path);
            break;
        default:
            FAIL() << verName(c.v);
        }
        ASSERT_TRUE(r.ok) << verName(c.v);
        EXPECT_EQ(gStyleFileIsOldFormat, c.old) << verName(c.v);
        expectFixtureModel(gDesignSheets(), c.v);
    }
    gDesignSheets().clear();
    gStyleFileIsOldFormat = false;
}

TEST(mdlDesign2005FileIO, RefusedSaveKeepsTheOldFile)
{
    const QString path = writeFile("old.stn", QByteArray("old content"));
    struct Case {
        const char *what;
        std::function<void(CDesignSheets &)> spoil;
        const char *named;
    };
    const Case cases[] = {
        {"character outside code page 932",
         [](CDesignSheets &s) { s.Item(1)->DPages->Item(1)->Labels->Add()->Text = u("😀"); }, "Text"},
        {"Align above a byte", [](CDesignSheets &s) { s.Item(1)->DPages->Item(1)->Datas->Add()->Align = 300; }, "Align"},
        {"item number above Int16", [](CDesignSheets &s) { s.Item(1)->DPages->Item(1)->Wakus->Add()->DtNo = 40000; },
         "DtNo"},
        {"more than 32767 objects",
         [](CDesignSheets &s) {
             for (int i = 0; i < 32768; ++i)
                 s.Item(1)->DPages->Item(1)->Lines->Add();
         },
         "count"},
    };
    for (const Case &c : cases) {
        CDesignSheets sheets;
        sheets.Add(nullptr, 0, u("様式"), u("様式"));
        c.spoil(sheets);
        const DesignFileResult r = mdlDesign2005FileIO::SaveDesignFile(path, sheets);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(u("様式"))) << c.what << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.named))) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(fileBytes(path), QByteArray("old content")) << c.what;
    }

    const DesignFileResult noFolder = mdlDesign2005FileIO::SaveDesignFile(
        QDir(testsupport::TestEnvironment::freshFolder()).filePath("none/x.stn"), CDesignSheets());
    EXPECT_EQ(noFolder.errorNumber, designfile::ErrPathNotFound);
}

TEST(mdlDesign2005FileIO, ReadOnlyFileWhoseAttributeCanBeClearedIsReplaced)
{
    const QString path = writeFile("ro.stn", QByteArray("old"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    CDesignSheets sheets;
    sheets.Add(nullptr, 0, "A", "A");
    ASSERT_TRUE(mdlDesign2005FileIO::SaveDesignFile(path, sheets));
    EXPECT_EQ(fileBytes(path), smallestLayoutBytes());
}

TEST(mdlDesign2005FileIO, EmptyLayoutSetIsStoredAndReadBackEmpty)
{
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(CDesignSheets(), bytes));
    EXPECT_EQ(bytes.mid(12).toHex(' '), QByteArray("00 00 01 00 00 00 00 00 00 00 00 00"));
    CDesignSheets sheets;
    sheets.Add(nullptr, 0, "x", "x");
    CDesignSheets fresh;
    ASSERT_TRUE(readAs(Ver::V81, bytes, fresh));
    EXPECT_EQ(fresh.Count(), 0);
}

TEST(mdlDesignFileIOBasic, StyleFileFieldIsEmptyForTheDefaultLayoutUnderAnySpelling)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString def = QDir(folder).filePath("Default.stn");
    QFile f(def);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    using mdlDesignFileIOBasic::SetStyleFileName;
    EXPECT_EQ(SetStyleFileName(def, def), QString());
    EXPECT_EQ(gStyleFile, def);
    EXPECT_EQ(SetStyleFileName(QDir(folder).filePath("DEFAULT.STN"), def), QString());
    EXPECT_EQ(SetStyleFileName(folder + "/./Default.stn", def), QString());
    QString backslashed = def;
    backslashed.replace('/', '\\');
    EXPECT_EQ(SetStyleFileName(backslashed, def), QString());
    const QString other = QDir(folder).filePath("mine.stn");
    EXPECT_EQ(SetStyleFileName(other, def), other);
    EXPECT_EQ(mdlDesignFileIOBasic::GetStyleFileName(), other);
    EXPECT_EQ(gKihonData.Other[10], other);
    SetStyleFileName(def, def);
    EXPECT_EQ(gKihonData.Other[10], QString());
    SetStyleFileName(other, def);
    EXPECT_EQ(SetStyleFileName(QString(), def), QString());
    EXPECT_EQ(gStyleFile, QString());
}
