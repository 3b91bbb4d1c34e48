/*
 * Checks calendar arithmetic on local date-times, the replaceable process-wide clock, and the
 * seeded random generator. Times are compared through their text form, and the generator through
 * two instances with the same seed that are drawn in step.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

using namespace Tovaro::Engine;

namespace {

TEST(ClockTest, LocalDateTimeTextRoundTrip) {
    auto t = LocalDateTime::Parse("2024-02-29 23:59:58");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToString(), "2024-02-29 23:59:58");
    EXPECT_EQ(t->AddSeconds(3).ToString(), "2024-03-01 00:00:01");
    EXPECT_EQ(LocalDateTime::FromSerialSeconds(0).ToString(), "1970-01-01 00:00:00");
    // 365 days after 29 February 2024 is 28 February 2025, so the 366th lands on 1 March.
    EXPECT_EQ(t->AddSeconds(86400 * 366).ToString(), "2025-03-01 23:59:58");
    // Parsing is strict: it refuses impossible dates, hour 24, a T separator and a month without
    // its leading zero.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01T00:00:00",
                            "2024-1-01 00:00:00", "", "garbage"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    auto a = *LocalDateTime::Parse("2024-05-01 10:00:00");
    auto b = *LocalDateTime::Parse("2024-05-01 23:00:00");
    EXPECT_TRUE(a.SameDate(b));
    EXPECT_EQ(b.ToSerialSeconds() - a.ToSerialSeconds(), 13 * 3600);
}

TEST(ClockTest, FixedClockReplacesTheRealOne) {
    auto fixed = std::make_shared<FixedClock>(*LocalDateTime::Parse("2024-01-01 12:00:00"));
    LocalClock::Set(fixed);
    fixed->Advance(90);
    EXPECT_EQ(LocalClock::Now().ToString(), "2024-01-01 12:01:30");
    // Null brings the real clock back. Without this the fixed time would leak into later tests in
    // the same process.
    LocalClock::Set(nullptr);
    EXPECT_GE(LocalClock::Now().year, 2024);
}

TEST(RandomTest, RangesAndDeterminism) {
    Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int x = a.Range(0, 6);
        EXPECT_EQ(x, b.Range(0, 6));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 6) << "max is exclusive for integers";
        seen.insert(x);
        float f = a.Range(-1.0f, 1.0f);
        // The result is dropped, but the draw is needed: it keeps b at the same point in its
        // sequence as a for the next comparison.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty or reversed range returns its lower argument instead of failing.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    Random c(8);
    Random d(7);
    EXPECT_NE(c.NextU64(), d.NextU64());
}

} // namespace
