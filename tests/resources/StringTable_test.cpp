/*
 * Checks the resource string table: an unknown id gives an empty string, no id is defined twice,
 * and the roster sort keys occupy ids 17000 through 17057 and stop there.
 */
#include "resources/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, UnknownIdGivesEmptyText)
{
    EXPECT_FALSE(resources::hasString(-12345));
    EXPECT_EQ(LoadResString(-12345), QString());
}

TEST(StringTable, EveryIdIsDefinedOnce)
{
    EXPECT_EQ(resources::duplicateIds(), QList<int>());
}

TEST(StringTable, RosterSortKeysRunFrom17000To17057)
{
    EXPECT_EQ(LoadResString(17000), QStringLiteral("No."));
    EXPECT_EQ(LoadResString(17007), QStringLiteral("有資格区分コード(1)"));
    EXPECT_EQ(LoadResString(17034), QStringLiteral("経歴"));
    EXPECT_EQ(LoadResString(17057), QStringLiteral("その他９"));
    EXPECT_FALSE(resources::hasString(17058));
}
