#include "entry/company/mdlMinister.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void writeNamesFile(const QByteArray &bytes)
{
    QFile file(mdlMinister::NamesFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class mdlMinisterNames : public ::testing::Test {
protected:
    void TearDown() override { QFile::remove(mdlMinister::NamesFilePath()); }
};

}  // namespace

TEST(mdlMinister, TitlesAndCodesOfEveryIndex)
{
    struct Case {
        qint32 index;
        const char *title;
        const char *code;
    } const cases[] = {
        {1, "北海道開発局長", "00"},  {3, "関東地方整備局長", "00"}, {8, "四国地方整備局長", "00"},
        {10, "沖縄総合事務局長", "00"}, {11, "北海道知事", "01"},     {23, "東京都知事", "13"},
        {30, "長野県知事", "20"},     {57, "沖縄県知事", "47"},     {0, "", ""},
        {58, "", ""},                 {-1, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mdlMinister::GetApplyPlaceName(c.index), QString::fromUtf8(c.title)) << c.index;
        EXPECT_EQ(mdlMinister::GetMinisterCode(c.index), QString::fromUtf8(c.code)) << c.index;
    }
    for (qint32 index = 1; index <= mdlMinister::Count; ++index)
        EXPECT_EQ(mdlMinister::GetApplyPlaceIndex(mdlMinister::GetApplyPlaceName(index)), index);
}

TEST(mdlMinister, TitleLookupIsExact)
{
    struct Case {
        const char *title;
        qint32 index;
    } const cases[] = {
        {"関東地方整備局長", 3}, {"東京都知事", 23}, {"国土交通大臣", 0}, {"", 0},
        {" 東京都知事", 0},      {"東京都", 0},      {"関東地方整備局", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlMinister::GetApplyPlaceIndex(QString::fromUtf8(c.title)), c.index) << c.title;
}

TEST_F(mdlMinisterNames, ShippedFileHasEveryNameEmpty)
{
    QFile::remove(mdlMinister::NamesFilePath());
    platform::programFolder::seed();
    ASSERT_TRUE(QFile::exists(mdlMinister::NamesFilePath()));
    for (const char *day : {"2006-08-31", "2006-09-01", "2030-01-01"}) {
        platform::clock::ScopedFixedClock clock(QDateTime::fromString(QString::fromLatin1(day), Qt::ISODate));
        for (qint32 index = 1; index <= mdlMinister::Count; ++index)
            EXPECT_EQ(mdlMinister::GetMinisterHeadName(index), QString()) << index;
    }
}

TEST_F(mdlMinisterNames, RowWithASwitchDateChangesOnThatDay)
{
    writeNamesFile("# heads\n"
                   "1|北海　一郎\n"
                   "23 | 東京　花子 \r\n"
                   "30|長野　新|長野　旧|2006-09-01\n"
                   "31|岐阜　誤|岐阜　旧|2006-13-01\n"  // no such day: the line does not count
                   "32|静岡　甲|静岡　乙\n"             // three fields: does not read
                   "xx|名前\n");
    struct Case {
        const char *day;
        qint32 index;
        const char *name;
    } const cases[] = {
        {"2006-08-31", 30, "長野　旧"}, {"2006-09-01", 30, "長野　新"}, {"2024-04-01", 30, "長野　新"},
        {"2006-08-31", 1, "北海　一郎"}, {"2006-08-31", 23, "東京　花子"}, {"2006-08-31", 31, ""},
        {"2006-08-31", 32, ""},          {"2006-08-31", 2, ""},           {"2006-08-31", 0, ""},
        {"2006-08-31", 58, ""},
    };
    for (const Case &c : cases) {
        platform::clock::ScopedFixedClock clock(QDateTime::fromString(QString::fromLatin1(c.day), Qt::ISODate));
        EXPECT_EQ(mdlMinister::GetMinisterHeadName(c.index), QString::fromUtf8(c.name)) << c.day << " " << c.index;
    }
}

TEST_F(mdlMinisterNames, MissingOrDamagedFileGivesEmptyNames)
{
    QFile::remove(mdlMinister::NamesFilePath());
    EXPECT_EQ(mdlMinister::GetMinisterHeadName(1), QString());
    writeNamesFile("1|\x96\xbc\x91\x4f\n");  // code page 932, not UTF-8
    EXPECT_EQ(mdlMinister::GetMinisterHeadName(1), QString());
    writeNamesFile(QByteArray("\0\0\0\xff", 4));
    EXPECT_EQ(mdlMinister::GetMinisterHeadName(1), QString());
    writeNamesFile("\xEF\xBB\xBF" "1|北海　一郎\n");  // a byte-order mark is fine
    EXPECT_EQ(mdlMinister::GetMinisterHeadName(1), QStringLiteral("北海　一郎"));
}
