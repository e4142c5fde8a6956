#include "shell/mdlIMEMode.h"

#include "shell/basDeviceBits.h"

#include <gtest/gtest.h>

TEST(mdlIMEMode, ModesMapToEnablingAndHints)
{
    for (const int off : {2, 3}) {
        const auto s = mdlIMEMode::SettingFor(off);
        ASSERT_TRUE(s.has_value());
        EXPECT_FALSE(s->enabled);
        EXPECT_FALSE(s->setsHints);
    }
    const auto on = mdlIMEMode::SettingFor(1);
    ASSERT_TRUE(on && on->enabled && !on->setsHints);
    for (int mode = 4; mode <= 8; ++mode) {
        const auto s = mdlIMEMode::SettingFor(mode);
        ASSERT_TRUE(s.has_value()) << mode;
        EXPECT_TRUE(s->enabled && s->setsHints) << mode;
    }
    EXPECT_TRUE(mdlIMEMode::SettingFor(8)->hints.testFlag(Qt::ImhPreferLatin));
    EXPECT_FALSE(mdlIMEMode::SettingFor(4)->hints.testFlag(Qt::ImhPreferLatin));
    EXPECT_FALSE(mdlIMEMode::SettingFor(0).has_value());
    EXPECT_FALSE(mdlIMEMode::SettingFor(9).has_value());
}

TEST(basDeviceBits, ScreenFactsAreReadAndKept)
{
    const int bits = basDeviceBits::GetColorBits();
    EXPECT_GT(bits, 0);
    EXPECT_EQ(basDeviceBits::GetColorBits(), bits);
    EXPECT_GT(basComboBox::TwipsPerPixelX(), 0.0f);
}
