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
