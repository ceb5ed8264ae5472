// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "workers/elapsed.h"

namespace {

// Checks the arithmetic that turns a measured run into a rate: ElapsedTenths reduces two
// timestamps to whole tenths of a second, and RateOf scales a count over such tenths to a minute.
// Each test walks a table of cases, and the failure text prints the inputs so that the failing row
// can be told from the others.
struct TenthsCase {
    platform::Timestamp start;
    platform::Timestamp end;
    std::int64_t tenths;
};

TEST(ElapsedTenths, TruncatesTheMillisecondDifferenceTowardZero) {
    const TenthsCase cases[] = {
        {{10, 950}, {40, 50}, 291},  // -900 ms gives -9
        {{10, 990}, {41, 0}, 301},   // -990 ms gives -9, not -10
        {{10, 0}, {10, 99}, 0},     {{10, 0}, {10, 100}, 1},
        {{12, 0}, {10, 0}, -20},  // a clock that went back
    };
    for (const TenthsCase& c : cases) {
        EXPECT_EQ(ElapsedTenths(c.start, c.end), c.tenths)
            << c.start.seconds << "s" << c.start.milliseconds << " -> " << c.end.seconds << "s"
            << c.end.milliseconds;
    }
}

struct RateCase {
    std::uint64_t count;
    std::int64_t tenths;
    std::uint32_t perMinute;
};

TEST(RateOf, IsTheTruncatedCountPerMinute) {
    // Thirty seconds are 300 tenths, so 150 doubles to 300; 7 over 301 tenths is 7 * 600 / 301.
    const RateCase cases[] = {
        {150, 300, 300}, {7, 301, 13},             // 13.95 truncated
        {30, 300, 60},   {0, 300, 0},  {5, 0, 0},  // no time measured: no rate, no division
        {5, -3, 0},
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(RateOf(c.count, c.tenths, kPerMinute), c.perMinute)
            << c.count << " over " << c.tenths << " tenths";
    }
}

}  // namespace
