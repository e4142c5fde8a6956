#include "entry/common/PostalCode.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The parts read of a text, against the ones expected (ue nullptr: none).
void expectParts(const std::optional<PostalCode::Parts> &parts, const char *ue, const char *sita, const char *text)
{
    if (!ue) {
        EXPECT_FALSE(parts) << text;
        return;
    }
    ASSERT_TRUE(parts) << text;
    EXPECT_EQ(parts->ue, QString::fromUtf8(ue)) << text;
    EXPECT_EQ(parts->sita, QString::fromUtf8(sita)) << text;
}

}  // namespace

TEST(PostalCode, AnEntryInTheFirstBoxSplitsAtItsSeparatorOrAfterThreeDigits)
{
    struct Case {
        const char *entered;
        const char *ue;    // nullptr: no split, the box keeps the entry
        const char *sita;
    } cases[] = {
        {"1000001", "100", "0001"},
        {"100-0001", "100", "0001"},
        {"１００－０００１", "100", "0001"},
        {"100ー0001", "100", "0001"},
        {" 100 0001 ", "100", "0001"},
        // Copied from a table: over two cells, or with the cell's line break.
        {"100\t0001", "100", "0001"},
        {"1000001\r\n", "100", "0001"},
        {"100 - 0001", "100", "0001"},
        {"100‐0001", "100", "0001"},
        {"100ｰ0001", "100", "0001"},
        {"100―0001", "100", "0001"},
        {"1000", "100", "0"},
        {"100-", "100", ""},
        {"12-34", "12", "34"},
        {"100", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"10a0001", nullptr, nullptr},
        {"abc-defg", nullptr, nullptr},
    };
    for (const Case &c : cases)
        expectParts(PostalCode::Split(QString::fromUtf8(c.entered)), c.ue, c.sita, c.entered);
}

// Only a whole code at the start of a text is spread over both parts: a 〒 and blanks before it, its
// address or a telephone number after it; three digits, then four, or two after a hyphen (an old code
// of five digits), never five bare digits, a number of four or six digits, a year or a date; three and
// four where blanks or a tab part them, and never digits over two lines.
TEST(PostalCode, AWholeCodeIsThreeDigitsAndFourOrTwoAtTheStartOfAText)
{
    struct Case {
        const char *text;
        const char *ue;  // nullptr: no whole code
        const char *sita;
    } cases[] = {
        {"〒100-0001 東京都千代田区千代田1-1", "100", "0001"},
        {"〒100-0001 TEL 03-3210-9876", "100", "0001"},
        {" 〒 １００－０００１", "100", "0001"},
        {"1000001", "100", "0001"},
        {"100-0001\t東京都千代田区\r\n", "100", "0001"},
        {"100-01 東京都", "100", "01"},
        {"１００－０１", "100", "01"},
        {"100ー01", "100", "01"},
        // Five bare digits are a number (a municipality code), no old code.
        {"10001", nullptr, nullptr},
        {"54234", nullptr, nullptr},
        {"〒54234", nullptr, nullptr},
        {"１００ ０１", nullptr, nullptr},
        {"1000", nullptr, nullptr},
        {"100000", nullptr, nullptr},
        {"2020/02/30", nullptr, nullptr},
        {"0012", nullptr, nullptr},
        {"1234567890123", nullptr, nullptr},
        {"123456789012345678", nullptr, nullptr},
        {"12345-6789", nullptr, nullptr},
        {"12-3456", nullptr, nullptr},
        {"100-", nullptr, nullptr},
        {"100", nullptr, nullptr},
        {"-", nullptr, nullptr},
        {"ー", nullptr, nullptr},
        {"〒", nullptr, nullptr},
        {"大阪支店", nullptr, nullptr},
        {"TEL 100-0001", nullptr, nullptr},
        {"100 0001", "100", "0001"},
        {"１００\t０００１", "100", "0001"},
        {"12\r\n34", nullptr, nullptr},
        {"100\n0001", nullptr, nullptr},
        {"12 34", nullptr, nullptr},
        {"1000 001", nullptr, nullptr},
        // The code is the text's value only where it ends: at a blank or a bracket, or, whole by its form
        // (three digits, a hyphen, four digits), before any other character.
        {"〒100-0001東京都", "100", "0001"},
        {"１００－０００１番", "100", "0001"},
        {"100-0001(本社)", "100", "0001"},
        {"1000001番地", nullptr, nullptr},
        {"100 0001東京都", nullptr, nullptr},
        {"100-01東京都", nullptr, nullptr},
    };
    for (const Case &c : cases)
        expectParts(PostalCode::WholeCode(QString::fromUtf8(c.text)), c.ue, c.sita, c.text);
    // The code a text starts with reaches past a leading 〒, to the first character of no code.
    EXPECT_EQ(PostalCode::LeadingCode(QString::fromUtf8("〒100-0001 東京都")), QString::fromUtf8("〒100-0001 "));
    EXPECT_EQ(PostalCode::LeadingCode(QString::fromUtf8("東京都")), QString());
}

// The second part's own value, which is never spread over both parts: up to four digits.
TEST(PostalCode, UpToFourDigitsAreTheSecondPartsOwnValue)
{
    for (const char *own : {"0001", "１２３４", " 7 ", "0001\t東京都", "00 01"})
        EXPECT_TRUE(PostalCode::IsSecondPart(QString::fromUtf8(own))) << own;
    for (const char *other : {"00001", "100-0001", "1000001", "-1", "ー", "", "東京都", "〒"})
        EXPECT_FALSE(PostalCode::IsSecondPart(QString::fromUtf8(other))) << other;
}
