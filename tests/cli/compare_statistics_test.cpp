// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/compare/rank_sum.h"
#include "cli/compare/shift_estimate.h"
#include "cli/report/median_interval.h"

namespace {

// P(U <= u) of untied samples, as the published tables of the U statistic
// give it (counts of orders over C(m + n, m)).
TEST(ExactU, MatchesThePublishedTables) {
    const struct {
        std::size_t m, n;
        double u, probability;
    } cases[] = {
        {5, 5, 0, 1.0 / 252}, {5, 5, 2, 4.0 / 252}, {5, 5, 4, 12.0 / 252}, {5, 5, 10, 87.0 / 252},
        {3, 4, 1, 2.0 / 35},  {3, 4, 3, 7.0 / 35},  {4, 4, 0, 1.0 / 70},   {4, 4, 3, 7.0 / 70},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ExactUAtMost(c.m, c.n, c.u), c.probability, 1e-12)
            << c.m << "," << c.n << " U<=" << c.u;
    // The two-sided 5 % critical values of the tables: 2 for 5 and 5, 13 for 8 and 8.
    EXPECT_LE(ExactUAtMost(5, 5, 2), 0.025);
    EXPECT_GT(ExactUAtMost(5, 5, 3), 0.025);
    EXPECT_LE(ExactUAtMost(8, 8, 13), 0.025);
    EXPECT_GT(ExactUAtMost(8, 8, 14), 0.025);
}

TEST(MannWhitney, GivesTheSmallerUAndTheTwoSidedPValue) {
    const struct {
        std::vector<double> base, next;
        double u, p;
        bool exact;
    } cases[] = {
        // Apart: U = 0, p = 2 / 252.
        {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 0, 2.0 / 252, true},
        {{6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, 0, 2.0 / 252, true},
        // Interleaved: NEW wins 15 pairs, BASE 10; p = 2 * 87 / 252.
        {{1, 3, 5, 7, 9}, {2, 4, 6, 8, 10}, 10, 174.0 / 252, true},
        // Ties (20 three times, 30 twice): U = 2.5; variance 16/12 * (9 - 30/56)
        // = 11.2857, z = (5.5 - 0.5) / 3.35942 = 1.48835, p = 0.136658.
        {{10, 20, 20, 30}, {20, 30, 40, 50}, 2.5, 0.136658, false},
        // Every score the same.
        {{7, 7, 7}, {7, 7, 7}, 4.5, 1, false},
    };
    for (const auto& c : cases) {
        const RankSumTest test = MannWhitney(c.base, c.next);
        EXPECT_DOUBLE_EQ(test.u, c.u);
        EXPECT_NEAR(test.pValue, c.p, 1e-6);
        EXPECT_EQ(test.exact, c.exact);
    }
}

TEST(HodgesLehmann, IsTheMedianPairDifferenceWithTheExactInterval) {
    const struct {
        std::vector<double> base, next;
        double shift, low, high, level;  // a level of -1: at least 95 %
    } cases[] = {
        // Differences 3 + (j - i): -1 .. 7 in counts 1 2 3 4 5 4 3 2 1; the
        // interval runs from the 3rd to the 23rd (critical value 2), 1 - 8/252.
        {{10, 11, 12, 13, 14}, {13, 14, 15, 16, 17}, 3, 0, 6, 1 - 8.0 / 252},
        {{20, 21, 22, 23, 24}, {10, 11, 12, 13, 14}, -10, -13, -7, 1 - 8.0 / 252},
        // 3 against 3: even the widest interval only reaches 1 - 2/20.
        {{1, 2, 3}, {11, 12, 13}, 10, 8, 12, 0.9},
        // 8 against 8, apart by about 100: the 14th and 51st of 64 (critical value 13).
        {{1000, 990, 1010, 1005, 995, 1002, 998, 1008},
         {1101, 1089, 1112, 1106, 1094, 1102, 1097, 1109},
         100.5,
         92,
         108,
         -1},
    };
    for (const auto& c : cases) {
        const ShiftEstimate estimate = HodgesLehmann(c.base, c.next);
        EXPECT_DOUBLE_EQ(estimate.shift, c.shift);
        EXPECT_DOUBLE_EQ(estimate.low, c.low);
        EXPECT_DOUBLE_EQ(estimate.high, c.high);
        if (c.level > 0) {
            EXPECT_NEAR(estimate.level, c.level, 1e-12);
        } else {
            EXPECT_GE(estimate.level, 0.95);
        }
        EXPECT_TRUE(estimate.exact);
    }
}

TEST(HodgesLehmann, LargeSamplesGetTheSameBootstrapIntervalEveryTime) {
    std::vector<double> base, next;
    for (int i = 0; i < 30; ++i) {
        base.push_back(1000 + (i * 7) % 30);  // 1000 .. 1029, shuffled
        next.push_back(1100 + (i * 11) % 30);
    }
    const ShiftEstimate first = HodgesLehmann(base, next);
    EXPECT_FALSE(first.exact);
    EXPECT_DOUBLE_EQ(first.shift, 100);
    EXPECT_DOUBLE_EQ(first.level, 0.95);
    EXPECT_LT(first.low, 100);
    EXPECT_GT(first.high, 100);
    EXPECT_GT(first.low, 90);
    EXPECT_LT(first.high, 110);
    const ShiftEstimate again = HodgesLehmann(base, next);
    EXPECT_EQ(again.low, first.low);
    EXPECT_EQ(again.high, first.high);
}

// The k-th smallest to the k-th largest misses the median with 2 P(B <= k - 1).
TEST(MedianInterval, RanksReachNinetyFivePerCentFromSixRuns) {
    const struct {
        std::size_t runs, low, high;
        double level;
    } cases[] = {
        {6, 1, 6, 1 - 2.0 / 64},
        {8, 1, 8, 1 - 2.0 / 256},  // ranks 2 and 7 give only 1 - 18/256
        {10, 2, 9, 1 - 22.0 / 1024},
        {15, 4, 12, 1 - 1152.0 / 32768},
    };
    for (const auto& c : cases) {
        const std::optional<MedianRanks> ranks = MedianIntervalRanks(c.runs);
        ASSERT_TRUE(ranks) << c.runs;
        EXPECT_EQ(ranks->low, c.low) << c.runs;
        EXPECT_EQ(ranks->high, c.high) << c.runs;
        EXPECT_NEAR(ranks->level, c.level, 1e-12) << c.runs;
    }
    for (std::size_t runs = 0; runs < kRunsForMedianInterval; ++runs)
        EXPECT_FALSE(MedianIntervalRanks(runs)) << runs;
    const std::optional<MedianInterval> interval =
        IntervalOfMedian({50, 10, 40, 20, 30, 60, 70, 80, 90, 100});
    ASSERT_TRUE(interval);
    EXPECT_EQ(interval->low, 20);
    EXPECT_EQ(interval->high, 90);
}

}  // namespace
