/*
 * Checks vbFormat's picture formatting. formatText reads a text as a number and formats it, and
 * returns texts that are no number unchanged. formatNumber formats a double. formatDate writes
 * dates with Japanese era pictures.
 */
#include "shell/basInputDate.h"
#include "print/data/vbFormat.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char *text;
    const char *picture;
    const char *expected;
};

TEST(vbFormat, NumberPicturesOfPrintedData)
{
    const NumberCase cases[] = {
        {"0123", "#", "123"},
        {"0123", "0", "123"},
        {"0", "#", ""},
        {"0", "0", "0"},
        {"12345", "#,##0", "12,345"},
        {"1234567", "#,##0", "1,234,567"},
        {"1234567", "0", "1234567"},
        {"0", "#,###", ""},
        {"0", "#,##0", "0"},
        {"999", "#,##0", "999"},
        {"1", "00", "01"},
        {"13", "00", "13"},
        {"123", "000000", "000123"},
        {"000123", "#", "123"},
        {"2.4", "#", "2"},
        {"2.5", "#", "3"},
        {"-1234", "#,##0", "-1,234"},
        {"5", "000;;\\ \\ \\ ", "005"},
        {"0", "000;;\\ \\ \\ ", "   "},
        {"112", "000;;\\ \\ \\ ", "112"},
        {"0", "00;;\\ \\ ", "  "},
        {"7", "00;;\\ \\ ", "07"},
        {"4", "00;;", "04"},
        {" 35 ", "0", "35"},
        {"１２", "0", "12"},
        {"1,200", "0", "1200"},
        // Texts that are not numbers come back as they are.
        {"", "0", ""},
        {"abc", "#,##0", "abc"},
        {"12a", "00", "12a"},
        {"-", "0", "-"},
        {"1.2.3", "0", "1.2.3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vbFormat::formatText(QString::fromUtf8(c.text), QString::fromUtf8(c.picture)),
                  QString::fromUtf8(c.expected))
            << c.text << " with " << c.picture;
    }
}

TEST(vbFormat, AmountsAndFractions)
{
    // 0.001 rounds to zero, so "#,###" prints nothing for it; -0.2 rounded under "0" prints
    // without a minus sign.
    EXPECT_EQ(vbFormat::formatNumber(0.001, "#,###"), "");
    EXPECT_EQ(vbFormat::formatNumber(1e12, "#,##0"), "1,000,000,000,000");
    EXPECT_EQ(vbFormat::formatNumber(3.14159, "0.00"), "3.14");
    EXPECT_EQ(vbFormat::formatNumber(-0.2, "0"), "0");
}

TEST(vbFormat, EraPicturesOfAReiwaDate)
{
    // The day lies in the eighth year of its era, so e gives 8 and ee pads it to 08. g, gg and ggg
    // give the era as a letter, one character and two characters.
    const QDate d(2026, 4, 1);
    struct { const char *picture; const char *expected; } cases[] = {
        {"g", "R"}, {"gg", "令"}, {"ggg", "令和"}, {"e", "8"}, {"ee", "08"},
        {"m", "4"}, {"mm", "04"}, {"d", "1"}, {"dd", "01"},
        {"ggge年m月d日", "令和8年4月1日"}, {"ge年m月d日", "R8年4月1日"}, {"ge/m/d", "R8/4/1"},
        {"gggee年mm月dd日", "令和08年04月01日"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vbFormat::formatDate(d, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;
    // The era changes on its first day, whatever era the text was written with.
    EXPECT_EQ(vbFormat::formatDate(QDate(2019, 4, 30), "ggge"), "平成31");
    EXPECT_EQ(vbFormat::formatDate(QDate(2019, 5, 1), "ggge"), "令和1");
    EXPECT_EQ(vbFormat::formatDate(*basInputDate::ParseDate("H31/05/01"), "ggg"), "令和");
}

}  // namespace
