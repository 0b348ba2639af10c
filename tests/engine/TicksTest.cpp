/*
 * Checks that a tick is one microsecond, so that 0.025 seconds is exactly 25'000 ticks.
 */
#include "engine/core/Ticks.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TicksTest, FrameIntervalIsExact) {
  EXPECT_EQ(secondsToTicks(0.025), 25'000);
  EXPECT_EQ(secondsToTicks(0.1), 4 * secondsToTicks(0.025));
  EXPECT_DOUBLE_EQ(ticksToSeconds(secondsToTicks(1.8)), 1.8);
}

}  // namespace
}  // namespace engine
