/*
 * Checks that the headless clock moves in whole frames of 1/30 s and turns a duration in seconds
 * into a frame count.
 */
#include "platform/backend/headless/VirtualClock.h"

#include <gtest/gtest.h>

namespace Tovaro::Backend {
namespace {

TEST(VirtualClock, StepsExactlyOneThirtiethAndCountsInFrames) {
    VirtualClock clock;
    for (int i = 0; i < 30 * 3600; ++i) EXPECT_EQ(clock.Step(), 1.0 / 30.0);
    EXPECT_EQ(clock.Frames(), 30 * 3600);
    EXPECT_EQ(clock.Seconds(), 3600.0); // an hour of frames, no drift
}

TEST(VirtualClock, FramesForSeconds) {
    // Zero and negative durations take no frames, 0.01 s (0.3 of a frame) still takes one, and
    // 1e300 is capped at a value that fits 64 bits.
    const struct { double seconds; std::int64_t frames; } cases[] = {
        {0, 0}, {-1, 0}, {1e300, 9000000000000000000}, {1, 30}, {2, 60}, {0.1, 3}, {0.7, 21}, {1.0 / 30.0, 1}, {0.01, 1}, {10.5, 315},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualClock::FramesFor(c.seconds), c.frames) << c.seconds;
}

} // namespace
} // namespace Tovaro::Backend
