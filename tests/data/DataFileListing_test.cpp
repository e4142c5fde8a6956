#include "data/DataFileListing.h"
#include "data/DataFileSamples.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

using DataFileListing::Family;
using samples::Edition;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

const DataFileListing::Row *rowNamed(const QList<DataFileListing::Row> &rows, const QString &name)
{
    for (const DataFileListing::Row &r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

}  // namespace

// A folder with one file of every edition, a newer and a foreign .qns, and files that are no data
// files by name.
TEST(ListDataFiles, OneRowPerReadableEditionWithItsCompany)
{
    const QString folder = testsupport::TestEnvironment::freshFolder() + u8"/データ";
    QDir().mkpath(folder);
    const samples::Company company{u("株式会社ベルク"), u("ｶﾌﾞｼｷｶﾞｲｼｬﾍﾞﾙｸ"), u("12"), u("令和06年03月31日")};
    for (Edition e : samples::AllEditions)
        ASSERT_TRUE(samples::WriteFile(folder + u("/版") + QString::fromLatin1(samples::EditionName(e)) + u(".qns"),
                                       samples::SampleFile(e, company)));
    ASSERT_TRUE(samples::WriteFile(folder + u("/newer.qns"), samples::NewerFile()));
    ASSERT_TRUE(samples::WriteFile(folder + u("/foreign.qns"), samples::ForeignFile()));
    ASSERT_TRUE(samples::WriteFile(folder + u("/capitals.QNS"), samples::SampleFile(Edition::V92, company)));
    ASSERT_TRUE(samples::WriteFile(folder + u("/note.txt"), samples::SampleFile(Edition::V92, company)));
    ASSERT_TRUE(samples::WriteFile(folder + u("/copy.qns.bak"), samples::SampleFile(Edition::V92, company)));

    const QList<DataFileListing::Row> rows = DataFileListing::ListDataFiles(folder);
    EXPECT_EQ(rows.size(), 10);
    EXPECT_EQ(rowNamed(rows, u("newer.qns")), nullptr);
    EXPECT_EQ(rowNamed(rows, u("foreign.qns")), nullptr);
    ASSERT_NE(rowNamed(rows, u("capitals.QNS")), nullptr);

    struct Expected {
        Edition edition;
        const char *label;
    };
    const Expected expected[] = {{Edition::V98, "98形式"},   {Edition::V40, "2000形式"}, {Edition::V41, "2000形式"},
                                 {Edition::V50, "2002形式"}, {Edition::V80, "2007形式"}, {Edition::V81, "2007形式"},
                                 {Edition::V90, "2007形式"}, {Edition::V91, "2007形式"}, {Edition::V92, "2007形式"}};
    for (const Expected &x : expected) {
        const QString name = u("版") + QString::fromLatin1(samples::EditionName(x.edition)) + u(".qns");
        SCOPED_TRACE(name.toStdString());
        const DataFileListing::Row *row = rowNamed(rows, name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->label, u(x.label));
        EXPECT_FALSE(row->modified.isEmpty());
        if (x.edition == Edition::V98) {
            // That edition kept no company record.
            EXPECT_EQ(row->company, QString());
            EXPECT_EQ(row->period, QString());
            continue;
        }
        EXPECT_EQ(row->company, company.name);
        EXPECT_EQ(row->kana, company.kana);
        EXPECT_EQ(row->period, u("第12期"));
        EXPECT_EQ(row->endDate, u("2024/03/31"));
    }
}

TEST(ListDataFiles, PeriodAndEndDateTexts)
{
    struct Case {
        const char *number;
        const char *period;
        const char *stored;
        const char *date;
    } cases[] = {
        {"12", "第12期", "平成16年04月01日", "2004/04/01"},
        {"", "", "", ""},
        {"十二", "", "平成16年13月01日", ""},
        {"3", "第3期", "2019/5/1", "2019/05/01"},
        {"１２期", "", "未定", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(DataFileListing::PeriodText(u(c.number)), u(c.period));
        EXPECT_EQ(DataFileListing::DateText(u(c.stored)), u(c.date));
    }
}

// Only the first records are read: a file cut right after them still shows its company, and a
// company text longer than the first piece read is read whole.
TEST(ListDataFiles, PeekReadsTheFirstRecordsOnly)
{
    // 60,000 bytes of name: more than the first piece the peek reads.
    const QString longName = QString(30000, QChar(u'社'));
    QByteArray bytes = samples::SampleFile(Edition::V92, {longName, u("ｶﾅ"), u("7"), u("令和02年12月31日")});
    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    DataFileListing::Summary s = DataFileListing::PeekDataFile(whole, mdlDataFileIOBasic::dfv92);
    EXPECT_EQ(s.company, longName);
    EXPECT_EQ(s.periodNumber, u("7"));

    // Cut in a later block: the summary is whole all the same.
    QByteArray head = bytes.left(bytes.size() - 1000);
    QBuffer part(&head);
    part.open(QIODevice::ReadOnly);
    s = DataFileListing::PeekDataFile(part, mdlDataFileIOBasic::dfv92);
    EXPECT_EQ(s.company, longName);
    EXPECT_EQ(s.periodEnd, u("令和02年12月31日"));
}

// The search for damaged files: the indices of the files cut short, of any edition, and no others
// (a whole file, a foreign one, one that is gone); it runs on a thread of its own, so its future
// finishes with no event loop turned here.
TEST(FindDamagedFiles, NamesTheFilesCutShort)
{
    const QString folder = testsupport::TestEnvironment::freshFolder() + u("/");
    QStringList paths;
    auto file = [&](const QString &name, const QByteArray &bytes) {
        EXPECT_TRUE(samples::WriteFile(folder + name, bytes));
        paths << folder + name;
    };
    file(u("whole.qns"), samples::SampleFile(Edition::V92));
    file(u("cut92.qns"), samples::SampleFile(Edition::V92).chopped(40));
    file(u("foreign.qns"), samples::ForeignFile());
    paths << folder + u("gone.qns");
    file(u("cut50.qns"), samples::SampleFile(Edition::V50).chopped(40));
    file(u("whole98.qns"), samples::SampleFile(Edition::V98));

    QFuture<int> search = DataFileListing::FindDamagedFiles(paths);
    search.waitForFinished();
    EXPECT_EQ(search.results(), (QList<int>{1, 4}));
}
