// How the layout readers name the sheets they read: every sheet gets a name of its own, which is also
// its key, and a layout that was read can be saved and read again with the same sheets, however its
// name list and sheet records disagree and however many sheets it has.

#include "LayoutFixtures.h"

using namespace layoutfixtures;
using testsupport::ByteBuilder;

namespace {

// A layout of one sheet per pair (name-list entry, record Name), each sheet A4 portrait without
// pages, in the record layout of v (the sheet record is the same in every version).
QByteArray sheetsFile(Ver v, const QStringList &listEntries, const QStringList &recordNames)
{
    ByteBuilder b;
    header(b, v);
    b.i16(int(listEntries.size())).i16(1).i32(listEntries.size()).i32(0);
    for (const QString &entry : listEntries)
        b.str(entry);
    for (const QString &name : recordNames) {
        b.str(name).i32(9).i32(11907).i32(16840).i32(1);  // Name, SizeNo, SizeCx, SizeCy, ShType
        b.i32(0).i32(0).i32(0).i32(0).i32(1);             // PrtMode, PrtPosiX, PrtPosiY, MainShNo, MaxPage
        b.f32(0).f32(0).i32(0);                           // MarginX, MarginY, Orientation
        b.i16(0);                                         // no pages
    }
    return b.bytes();
}

QStringList numbered(const char *base, int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 1; i <= count; ++i)
        out << u(base) + QString::number(i);
    return out;
}

QStringList names(const CDesignSheets &sheets)
{
    QStringList out;
    for (const auto &s : sheets)
        out << s->Name;
    return out;
}

// Every sheet is found under its own name.
void expectKeyedByName(const CDesignSheets &sheets, const char *what)
{
    int position = 0;
    for (const auto &s : sheets) {
        ++position;
        EXPECT_EQ(sheets.Item(s->Name).get(), s.get()) << what << " sheet " << position;
    }
}

// Saves sheets and reads the file back; the sheets must come back with the same names.
void expectReopensTheSame(const CDesignSheets &sheets, const char *what)
{
    QByteArray saved;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, saved)) << what;
    CDesignSheets again;
    const DesignFileResult r = readAs(Ver::V81, saved, again);
    ASSERT_TRUE(r.ok) << what << ": " << r.message.toStdString();
    EXPECT_EQ(names(again), names(sheets)) << what;
}

const Ver kAllVersions[] = {Ver::V81, Ver::V80, Ver::V50, Ver::V40};

}  // namespace

TEST(LayoutSheetNames, SheetsWhoseRecordsShareANameKeepTheirListEntries)
{
    // Opened, saved and opened again: still two sheets, named by the list.
    const QByteArray file = sheetsFile(Ver::V81, {u("A"), u("B")}, {u("X"), u("X")});
    CDesignSheets sheets;
    ASSERT_TRUE(readAs(Ver::V81, file, sheets));
    EXPECT_EQ(names(sheets), QStringList({u("A"), u("B")}));
    expectKeyedByName(sheets, "A, B / X, X");
    expectReopensTheSame(sheets, "A, B / X, X");
}

TEST(LayoutSheetNames, EveryReadGivesUniqueNamesThatSurviveASave)
{
    struct Case {
        const char *what;
        QStringList list;
        QStringList records;
        QStringList expected;
    };
    const QString s1 = u("シート1"), s2 = u("シート2"), s3 = u("シート3");
    const Case cases[] = {
        {"list and records agree", {u("表紙"), u("様式")}, {u("表紙"), u("様式")}, {u("表紙"), u("様式")}},
        {"record differs from its entry", {u("表紙")}, {u("Cover")}, {u("表紙")}},
        {"record differs in letter case only", {u("abc")}, {u("ABC")}, {u("abc")}},
        {"empty entries take their records' names", {"", ""}, {u("表紙"), u("様式")}, {u("表紙"), u("様式")}},
        {"empty entry whose record names a later entry", {"", u("X")}, {u("X"), u("Y")}, {s1, u("X")}},
        {"empty entries whose records share a name", {"", ""}, {u("X"), u("x")}, {u("X"), s1}},
        {"empty entries and empty records", {"", "", ""}, {"", "", ""}, {s1, s2, s3}},
        {"free names skip the taken ones", {s2, "", ""}, {"", "", ""}, {s2, s1, s3}},
        {"free names skip names differing in case", {"", u("Sheet")}, {"", ""}, {s1, u("Sheet")}},
    };
    for (Ver v : kAllVersions) {
        for (const Case &c : cases) {
            CDesignSheets sheets;
            const DesignFileResult r = readAs(v, sheetsFile(v, c.list, c.records), sheets);
            ASSERT_TRUE(r.ok) << verName(v) << " " << c.what << ": " << r.message.toStdString();
            EXPECT_EQ(names(sheets), c.expected) << verName(v) << " " << c.what;
            expectKeyedByName(sheets, c.what);
            expectReopensTheSame(sheets, c.what);
        }
    }
}

TEST(LayoutSheetNames, TwoListEntriesOfOneNameRefuseTheFile)
{
    for (Ver v : kAllVersions) {
        CDesignSheets sheets;
        const DesignFileResult r = readAs(v, sheetsFile(v, {u("表紙"), u("Sheet"), u("SHEET")}, {"", "", ""}), sheets);
        EXPECT_FALSE(r.ok) << verName(v);
        EXPECT_EQ(r.errorNumber, designfile::ErrInputPastEnd) << verName(v);
        EXPECT_TRUE(r.message.contains(u("SHEET"))) << verName(v);
    }
}

TEST(LayoutSheetNames, LargeSheetCountsReadWithTheNamesOfEverySheet)
{
    // An empty name list with records named シート1 … シート2000: each sheet keeps its record's name.
    {
        const QStringList recordNames = numbered("シート", 2000);
        CDesignSheets sheets;
        ASSERT_TRUE(readAs(Ver::V81, sheetsFile(Ver::V81, QStringList(2000), recordNames), sheets));
        EXPECT_EQ(names(sheets), recordNames);
        EXPECT_EQ(sheets.Item(u("シート1500"))->Name, u("シート1500"));
    }
    // The largest count a file can hold, every entry and record empty: each sheet takes a free name.
    const int most = 32767;
    CDesignSheets sheets;
    ASSERT_TRUE(readAs(Ver::V81, sheetsFile(Ver::V81, QStringList(most), QStringList(most)), sheets));
    ASSERT_EQ(sheets.Count(), most);
    EXPECT_EQ(sheets.Item(most)->Name, u("シート32767"));
    EXPECT_EQ(sheets.Item(u("シート20000")).get(), sheets.Item(20000).get());
    EXPECT_EQ(sheets.CreateName(), u("シート32768"));
}
