// Typed values, twips, cell columns and the font order of the designer.
#include "designer/DesignValues.h"
#include "designer/ScreenFonts.h"
#include "designer/mdlDesign.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

TEST(DesignValues, ValReadsTheNumberAtTheStartOfAText)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"3 - 実線", 3},  {"  -1.25cm", -1.25}, {"1 2", 12},  {"x", 0},    {"", 0},
        {".5", 0.5},      {"1e3", 1000},        {"2E", 2},    {"+7", 7},   {"9.01", 9.01},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(designValues::Val(u(c.text)), c.value) << c.text;
}

TEST(DesignValues, ConversionsRoundHalvesToEvenAndRefuseWhatDoesNotFit)
{
    EXPECT_EQ(designValues::CRound(2.5), 2);
    EXPECT_EQ(designValues::CRound(3.5), 4);
    EXPECT_EQ(designValues::CRound(-2.5), -2);
    EXPECT_FALSE(designValues::CRound(3e9));
    EXPECT_EQ(designValues::CByte(255.4), 255);
    EXPECT_FALSE(designValues::CByte(255.6));
    EXPECT_FALSE(designValues::CByte(-1));
    EXPECT_EQ(designValues::FirstDigit(u("1 - しない")), 1);
    EXPECT_FALSE(designValues::FirstDigit(u("a")));
    EXPECT_EQ(designValues::PlainDigits(u(" 42 ")), 42);
    for (const char *text : {"4.0", "-1", "1e2", "x", ""})
        EXPECT_FALSE(designValues::PlainDigits(u(text))) << text;
    EXPECT_EQ(designValues::CmToTwips(21.0), 11907);
    EXPECT_EQ(designValues::TwipsToCm(11907), u("21.000"));
    EXPECT_EQ(designValues::TwipsToCm(85.05), u("0.150"));
}

TEST(DesignValues, CellColumnsRunFromAToZZ)
{
    const struct {
        const char *letters;
        int number;
    } cases[] = {{"A", 1}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"ZZ", 702}};
    for (const auto &c : cases) {
        EXPECT_EQ(mdlDesign::CellColToNum(u(c.letters)), c.number) << c.letters;
        EXPECT_EQ(mdlDesign::CellNumToCol(c.number), u(c.letters)) << c.number;
    }
    EXPECT_EQ(mdlDesign::CellColToNum(QString()), 0);
    EXPECT_EQ(mdlDesign::CellNumToCol(703), QString());
    EXPECT_EQ(mdlDesign::CellNumToCol(0), QString());
}

TEST(ScreenFonts, NamesSortWithoutRegardToLetterCase)
{
    const ScreenFonts fonts(QStringList{u("b Font"), u("ＭＳ 明朝"), u("A font"), u("a Font"), u("Courier")});
    EXPECT_EQ(fonts.names(), (QStringList{u("A font"), u("a Font"), u("b Font"), u("Courier"), u("ＭＳ 明朝")}));
    EXPECT_EQ(fonts.Item(5), QString());
    EXPECT_EQ(ScreenFonts(QStringList()).Count(), 0);
}

}  // namespace
