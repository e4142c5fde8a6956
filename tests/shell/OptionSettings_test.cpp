#include "shell/OptionSettings.h"

#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"

#include <gtest/gtest.h>

using namespace OptionSettings;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// An empty layout, empty captions and clear changed marks around each test.
class OptionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDesignSheets().clear();
        gRecordSet = RecordSet();
        gDataChanged = gDesignChanged = false;
    }
    void TearDown() override
    {
        gDesignSheets().clear();
        gDataChanged = gDesignChanged = false;
    }
};

}  // namespace

TEST(OptionSettings, BoxesAreLimitedAndShownInMillimetres)
{
    struct Margin {
        const char *typed;
        const char *shown;
    } margins[] = {{"150", "90.00"}, {"-120", "-90.00"}, {"12.5", "12.50"}, {"-", "0.00"},
                   {"", "0.00"},     {"1.2.3", "1.20"},   {"90", "90.00"}, {"-0.001", "0.00"}};
    for (const Margin &m : margins)
        EXPECT_EQ(TwipsAsMillimetres(MarginTwips(u(m.typed)), 2), u(m.shown)) << m.typed;
    EXPECT_FLOAT_EQ(MarginTwips(u("90")), 90.0f * 56.7f);

    struct Step {
        const char *typed;
        const char *shown;
    } steps[] = {{"0", "0.1"}, {"120", "99.9"}, {"5", "5.0"}, {"", "0.1"}, {"2.25", "2.3"}, {".5", "0.5"}};
    for (const Step &s : steps)
        EXPECT_EQ(MoveStepText(u(s.typed)), u(s.shown)) << s.typed;
    EXPECT_FLOAT_EQ(MoveStepTwips(u("5.0")), 283.5f);
    // The stored steps of a new installation read back as the boxes show them.
    EXPECT_EQ(TwipsAsMillimetres(283.5f, 1), u("5.0"));
    EXPECT_EQ(TwipsAsMillimetres(5.67f, 1), u("0.1"));
}

TEST(OptionSettings, SecondPageOffsetsStayWithinTheSheet)
{
    CDesignSheet portrait;  // A4 portrait: 11907 × 16840
    SheetPrint print;
    SetTwoUpDefaults(print, portrait);
    EXPECT_EQ(TwipsAsMillimetres(print.posiX, 2), u("210.00"));
    EXPECT_EQ(TwipsAsMillimetres(print.posiY, 2), u("0.00"));
    CDesignSheet landscape;
    landscape.Orientation = 1;
    landscape.SIZE->cx = 16840;
    landscape.SIZE->cy = 11907;
    SetTwoUpDefaults(print, landscape);
    EXPECT_DOUBLE_EQ(print.posiX, 0);
    EXPECT_DOUBLE_EQ(print.posiY, 11907);

    // The default of the box, typed back, is kept; more than the sheet is not.
    EXPECT_EQ(TwipsAsMillimetres(SecondPageTwips(u("210.00"), 11907), 2), u("210.00"));
    EXPECT_EQ(TwipsAsMillimetres(SecondPageTwips(u("500"), 11907), 2), u("210.00"));
    EXPECT_EQ(TwipsAsMillimetres(SecondPageTwips(u("-500"), 16840), 2), u("-297.00"));
    EXPECT_DOUBLE_EQ(SecondPageTwips(u("10"), 11907), 10 * double(56.7f));
}

TEST_F(OptionSettingsTest, StoreWritesSheetsAndCaptionsAndMarksOnlyRealChanges)
{
    gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    gDesignSheets().Add(nullptr, 0, u("B"), u("B"));
    gSinseiData.OtherName[0] = u("その他１");
    gMeiboBunruiNames[3] = u("事務");
    gMeiboOtherNames[9] = u("経験年数");

    WorkingCopy copy = WorkingCopy::FromCurrent();
    ASSERT_EQ(copy.sheets.size(), 2);
    EXPECT_EQ(copy.captions[0].size(), 10);
    EXPECT_EQ(copy.captions[1].size(), 3);
    EXPECT_EQ(copy.captions[2].size(), 2);
    ASSERT_EQ(copy.captions[3].size(), 14);
    EXPECT_EQ(copy.captions[3][0], u("事務"));
    EXPECT_EQ(copy.captions[3][4], u("経験年数"));

    copy.Store();
    EXPECT_FALSE(gDesignChanged);
    EXPECT_FALSE(gDataChanged);

    copy.sheet(u("b"))->posiX = 2.5;  // rounds half to even: 2
    copy.sheet(u("b"))->prtMode = 1;
    copy.Store();
    EXPECT_TRUE(gDesignChanged);
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gDesignSheets().Item(u("B"))->PrtPosiX, 2);
    EXPECT_EQ(gDesignSheets().Item(u("B"))->PrtMode, 1);

    gDesignChanged = false;
    copy.captions[3][1] = u("分類A");
    copy.captions[3][5] = u("資格");
    copy.captions[1][2] = QString();
    copy.Store();
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(gMeiboBunruiNames[0], u("分類A"));
    EXPECT_EQ(gMeiboOtherNames[0], u("資格"));
}
