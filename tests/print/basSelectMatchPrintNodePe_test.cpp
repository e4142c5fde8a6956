#include "print/basSelectMatchPrintNodePe.h"

#include "print/PrintTestSupport.h"

#include <gtest/gtest.h>

using namespace basSelectMatchPrintNodePe;
using printtest::LayoutScope;

namespace {

TEST(SheetMatching, Wildcards)
{
    struct Case {
        const char *text, *pattern;
        bool match;
    };
    const Case cases[] = {
        {"様式１一般競争参加資格", "*一般競争*参加*", true}, {"一般競争参加", "*一般競争*参加*", true},
        {"参加一般競争", "*一般競争*参加*", false},          {"", "*", true},
        {"", "", true},                                      {"a", "", false},
        {"abc", "a*c", true},                                {"abcb", "*b", true},
        {"ABC", "*b*", false},                               {"aaab", "*a*a*b", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesPattern(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " / " << c.pattern;
}

TEST(SheetMatching, DocumentsOneToEleven)
{
    LayoutScope layout({
        QStringLiteral("様式１　一般競争（指名競争）参加資格審査申請書"),
        QStringLiteral("様式２　工事分割内訳表"),
        QStringLiteral("様式３-１ 業態調書－親子会社"),
        QStringLiteral("様式３-２ ｷﾞｮｳﾀｲ業態調書"),
        QStringLiteral("様式４　営業所一覧表"),
        QStringLiteral("様式５　共同企業体"),
        QStringLiteral("一般競争参加資格審査申請書変更届"),
        QStringLiteral("変更届別表"),
        // Narrow katakana widen before matching; the list gives the name as stored.
        QStringLiteral("ｴｲｷﾞｮｳｼｮ 営業所一覧表(ｶﾅ)"),
    });
    struct Case {
        int document;
        QStringList names;
    };
    const Case cases[] = {
        {1, {QStringLiteral("様式１　一般競争（指名競争）参加資格審査申請書")}},
        {2, {QStringLiteral("様式２　工事分割内訳表")}},
        {7, {QStringLiteral("様式４　営業所一覧表"), QStringLiteral("ｴｲｷﾞｮｳｼｮ 営業所一覧表(ｶﾅ)")}},
        {8, {QStringLiteral("様式５　共同企業体")}},
        // The change notification also names the application: it is document 9's, not document 1's.
        {9, {QStringLiteral("一般競争参加資格審査申請書変更届"), QStringLiteral("変更届別表")}},
        {10, {QStringLiteral("変更届別表")}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(CollectMatchingSheets(names, c.document), c.names.size()) << c.document;
        EXPECT_EQ(names, c.names) << c.document;
    }
    // Documents 3 to 6 all find the business-condition sheets, their own first.
    const QString first = QStringLiteral("様式３-１ 業態調書－親子会社"), second = QStringLiteral("様式３-２ ｷﾞｮｳﾀｲ業態調書");
    for (int document = 3; document <= 6; ++document) {
        QStringList names;
        EXPECT_EQ(CollectMatchingSheets(names, document), 2);
        const QStringList expected = document == 4 ? QStringList{second, first} : QStringList{first, second};
        EXPECT_EQ(names, expected) << document;
    }
    // The staff roster and numbers outside the list find none and leave the list alone.
    for (int document : {11, 0, 12, -1}) {
        QStringList names = {QStringLiteral("前の値")};
        EXPECT_EQ(CollectMatchingSheets(names, document), 0);
        EXPECT_EQ(names, QStringList{QStringLiteral("前の値")});
    }
}

// The business-condition reports share one pattern; each document's own sheets, named by their form
// number (narrow or wide) or their subject, come first, the others after them in sheet order. The
// change notification's pattern finds the annex too, which comes after the notification's own.
TEST(SheetMatching, TheDocumentsOwnSheetsLeadTheOnesItShares)
{
    const QString betu = QStringLiteral("変更届別表"), henkou = QStringLiteral("参加資格審査申請書変更届");
    const QString oyako = QStringLiteral("様式３-１ 業態調書－親子会社に関する調書");
    const QString sikaku = QStringLiteral("様式３-２ 業態調書－有資格技術職員内訳");
    const QString sikakuOwn = QStringLiteral("業態調書（有資格者・自社用）");
    const QString kibou = QStringLiteral("様式３－３ 業態調書");
    const QString taisyoku = QStringLiteral("業態調書 退職者の再就職");
    const QString plain = QStringLiteral("業態調書 表紙");
    LayoutScope layout({betu, oyako, sikaku, plain, kibou, taisyoku, sikakuOwn, henkou});
    struct Case {
        int document;
        QStringList names;
    };
    const Case cases[] = {
        {3, {oyako, sikaku, plain, kibou, taisyoku, sikakuOwn}},
        {4, {sikaku, sikakuOwn, oyako, plain, kibou, taisyoku}},
        {5, {kibou, oyako, sikaku, plain, taisyoku, sikakuOwn}},
        {6, {taisyoku, oyako, sikaku, plain, kibou, sikakuOwn}},
        {9, {henkou, betu}},
        {10, {betu}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(CollectMatchingSheets(names, c.document), c.names.size()) << c.document;
        EXPECT_EQ(names, c.names) << c.document;
        // On the document tab the print command starts on the document's own sheet.
        EXPECT_EQ(PreselectForPrint(0, QString(), c.document).names.value(0), c.names.first()) << c.document;
    }
}

TEST(SheetMatching, PrintPreselection)
{
    LayoutScope layout({QStringLiteral("表紙"), QStringLiteral("様式２　工事分割内訳表"), QStringLiteral("職員名簿")});
    // Sheet tab: the current sheet, or nothing at all when it does not exist.
    auto p = PreselectForPrint(1, QStringLiteral("職員名簿"), 2);
    EXPECT_EQ(p.names, QStringList{QStringLiteral("職員名簿")});
    EXPECT_FALSE(p.stop);
    p = PreselectForPrint(1, QStringLiteral("消えた書式"), 2);
    EXPECT_TRUE(p.stop);
    EXPECT_TRUE(p.names.isEmpty());
    // Document tab: the matching sheets, else the first sheet (also with nothing selected).
    p = PreselectForPrint(0, QStringLiteral("職員名簿"), 2);
    EXPECT_EQ(p.names, QStringList{QStringLiteral("様式２　工事分割内訳表")});
    for (int document : {11, 0}) {
        p = PreselectForPrint(0, QStringLiteral("職員名簿"), document);
        EXPECT_EQ(p.names, QStringList{QStringLiteral("表紙")}) << document;
        EXPECT_FALSE(p.stop);
    }
    EXPECT_EQ(NodePosition({QStringLiteral("表紙"), QStringLiteral("職員名簿")}, QStringLiteral("職員名簿")), 2);
    EXPECT_EQ(NodePosition({QStringLiteral("表紙")}, QStringLiteral("表")), 0);
}

}  // namespace
