#include "platform/widgets/grid/SpreadGrid.h"

#include <gtest/gtest.h>

TEST(SpreadGrid, Placeholder)
{
    platform::SpreadGrid g;
    g.setMaxCols(3);
    g.setMaxRows(3);
    g.setText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(g.text(1, 1), QStringLiteral("x"));
}
