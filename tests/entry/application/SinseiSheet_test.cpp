#include "entry/application/SinseiSheet.h"

#include "data/Records.h"
#include "print/data/PrintDataContext.h"

#include <gtest/gtest.h>

using namespace SinseiSheet;

TEST(SinseiSheet, InputsAreCheckedOnLeavingAndStoredInTheirFieldsForm)
{
    struct Case {
        int index;
        QString typed;
        QString kept;    // the box after leaving
        QString stored;  // what ItemText reads back from the record
    };
    for (const Case &c : {
             Case{0, " 1 ", "1", "01"},                 // the permit code as "00"
             Case{1, "12345", "12345", "012345"},       // the permit number as "000000"
             Case{1, "", "", ""},                       // empty stays empty
             Case{0, "-3", "", ""},                     // below 0
             Case{2, "ab", "", ""},                     // not a number: the year stays 0
             Case{2, "0", "", ""},                      // year, month and day start at 1
             Case{3, "12", "12", "12"},
             Case{4, "", "", ""},                       // an empty day is 0 and shows empty
             Case{6, "7", "7", "7"},
             Case{12, "100", "100", "100"},
             Case{33, " 0012 ", "0012", "0012"},        // the IC card number has no check
             Case{32, " info@example.jp ", "info@example.jp", "info@example.jp"},
             Case{11, "国土交通大臣", "国土交通大臣", "国土交通大臣"},
         }) {
        SinseiData s;
        s.KumiaiDate = {QStringLiteral("平成"), 9, 9, 9};
        const QString kept = CheckedText(c.index, c.typed);
        EXPECT_EQ(kept, c.kept) << c.index << " " << c.typed.toStdString();
        SaveItem(s, c.index, kept);
        EXPECT_EQ(ItemText(s, c.index), c.stored) << c.index << " " << c.typed.toStdString();
    }
}

TEST(SinseiSheet, DatePartsTakeOnlyNumbersOfTheirSize)
{
    SinseiData s;
    EXPECT_TRUE(SaveItem(s, 8, QStringLiteral("8")));
    EXPECT_TRUE(SaveItem(s, 9, QStringLiteral("4")));
    EXPECT_FALSE(SaveItem(s, 9, QStringLiteral("4")));  // unchanged: nothing to mark
    EXPECT_FALSE(SaveItem(s, 9, QStringLiteral("300")));  // no month of a byte: kept as it was
    EXPECT_FALSE(SaveItem(s, 10, QStringLiteral("x")));
    EXPECT_EQ(s.ShinseiDate, (EraDate{QString(), 8, 4, 0}));
    EXPECT_TRUE(SaveItem(s, 8, QString()));
    EXPECT_EQ(s.ShinseiDate.Year, 0);
    EXPECT_EQ(ItemText(s, 8), QString());
}

TEST(SinseiSheet, RatiosAreStoredInTheirShortestForm)
{
    for (const auto &[typed, stored] : {std::pair{"05", "5"}, std::pair{"5.50", "5.5"}, std::pair{".5", "0.5"},
                                        std::pair{"100", "100"}, std::pair{"12.345", "12.345"},
                                        std::pair{"abc", ""}, std::pair{"", ""}, std::pair{"5.", "5"}})
        EXPECT_EQ(RatioText(QString::fromLatin1(typed)), QString::fromLatin1(stored)) << typed;
}

TEST(SinseiSheet, CompanyItemsAreTheTwentyTwoValuesTakenFromTheProfile)
{
    SinseiData empty;
    EXPECT_FALSE(HasKihonItems(empty));
    // Each of these alone counts.
    const std::function<void(SinseiData &)> counted[] = {
        [](SinseiData &s) { s.KyokaNo[0] = "13"; },      [](SinseiData &s) { s.Zip.Sita = "0013"; },
        [](SinseiData &s) { s.Address[1] = "東京都"; },  [](SinseiData &s) { s.CorpName[0] = "ｶ"; },
        [](SinseiData &s) { s.ApfTitle = "代表取締役"; }, [](SinseiData &s) { s.ChName[1] = "鈴木"; },
        [](SinseiData &s) { s.ChTel.Bango = "5678"; },   [](SinseiData &s) { s.Fax.Kyoku = "1234"; },
        [](SinseiData &s) { s.Mail = "a@b"; },
    };
    for (const auto &set : counted) {
        SinseiData s;
        set(s);
        EXPECT_TRUE(HasKihonItems(s));
    }
    // The address reading, the extension and the agent are not company items.
    SinseiData others;
    others.Address[0] = QStringLiteral("ﾄｳｷｮｳ");
    others.ChNaisen = QStringLiteral("201");
    others.DairiName = QStringLiteral("佐藤");
    EXPECT_FALSE(HasKihonItems(others));
}

TEST(SinseiSheet, AgentDetailsAreCopiedEmptyValuesIncluded)
{
    SinseiData s;
    s.DairiName = QStringLiteral("前の代理人");
    s.DairiTel = {QStringLiteral("03"), QStringLiteral("1111"), QStringLiteral("2222")};
    DocuMakerData agent;
    agent.YubinTNo = QStringLiteral("160");
    agent.YubinDNo = QStringLiteral("0022");
    agent.Address = QStringLiteral("東京都新宿区");
    EXPECT_TRUE(CopyDocuMaker(s, agent));
    EXPECT_EQ(s.DairiZip, (ZipNo{QStringLiteral("160"), QStringLiteral("0022")}));
    EXPECT_EQ(s.DairiAddress, QStringLiteral("東京都新宿区"));
    EXPECT_EQ(s.DairiName, QString());
    EXPECT_EQ(s.DairiTel, TelNo{});
    EXPECT_FALSE(CopyDocuMaker(s, agent));
}

