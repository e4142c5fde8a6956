#include "support/EventLoopTurns.h"

#include <gtest/gtest-spi.h>

using namespace std::chrono_literals;

// An event that never comes fails the test where it was awaited, with nothing pending to wake the
// wait: it does not sleep on past its limit.
TEST(ProcessEventsUntil, AConditionThatNeverComesFailsAtItsLimit)
{
    static bool held = true;
    EXPECT_NONFATAL_FAILURE(held = testsupport::processEventsUntil([] { return false; }, 20ms),
                            "the awaited condition did not come within 20 ms");
    EXPECT_FALSE(held);
}
