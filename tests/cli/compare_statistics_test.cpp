// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cli/stats/median_interval.h"
#include "cli/stats/pair_differences.h"
#include "cli/stats/rank_sum.h"
#include "cli/stats/run_drift.h"
#include "cli/stats/shift_estimate.h"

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
        // Differences -10 + (j - i): -14 .. -6 in counts 1 2 3 4 5 4 3 2 1; the
        // interval runs from the 3rd to the 23rd (critical value 2), 1 - 8/252.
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

// With ties, test and interval both come from the normal approximation
// with the tie correction: the verdict claims a shift exactly when p < 0.05,
// even where the interval's end is a tied difference of 0.
TEST(HodgesLehmann, TiedScoresTakeTheNormalRanksThatAgreeWithP) {
    const struct {
        std::vector<double> base, next;
        double u, p, shift, low, high;
        bool claims;
    } cases[] = {
        // Differences 3 + (j - i), -1 .. 7 in counts 1 2 3 4 5 4 3 2 1; 13 and
        // 14 tied twice: variance 25/12 (11 - 12/90) = 22.639, sigma 4.7580;
        // the rank bound 12 - 1.96 sigma = 2.674 gives the 3rd and 23rd, 0 and
        // 6; U = 1 + 2/2 = 2 is below it: z = 10 / 4.7580, p = 0.035579.
        {{10, 11, 12, 13, 14}, {13, 14, 15, 16, 17}, 2, 0.035579, 3, 0, 6, true},
        // One apart: NEW wins 15 pairs and ties 4, U = 25 - 17 = 8; four
        // scores tied twice, variance 25/12 (11 - 24/90), sigma 4.7288: z =
        // 4 / 4.7288, p = 0.3976; rank 3 (bound 2.732) of the differences
        // -3 .. 5, -2 and 4.
        {{10, 11, 12, 13, 14}, {11, 12, 13, 14, 15}, 8, 0.3976, 1, -2, 4, false},
    };
    for (const auto& c : cases) {
        const RankSumTest test = MannWhitney(c.base, c.next);
        EXPECT_FALSE(test.exact);
        EXPECT_DOUBLE_EQ(test.u, c.u);
        EXPECT_NEAR(test.pValue, c.p, 1e-3);
        EXPECT_EQ(test.claims, c.claims);
        EXPECT_EQ(test.claims, test.pValue < 0.05);
        const ShiftEstimate estimate = HodgesLehmann(c.base, c.next);
        EXPECT_DOUBLE_EQ(estimate.shift, c.shift);
        EXPECT_DOUBLE_EQ(estimate.low, c.low);
        EXPECT_DOUBLE_EQ(estimate.high, c.high);
        EXPECT_DOUBLE_EQ(estimate.level, 0.95);
    }
}

// Selection over the two sorted samples finds every rank that sorting all
// pair differences does, ties and all, beyond the size it gathers directly.
TEST(PairDifferences, SelectsWhatSortingAllPairsFinds) {
    std::vector<double> base, next, all;
    for (int i = 0; i < 100; ++i) base.push_back((i * 37) % 23);
    for (int j = 0; j < 90; ++j) next.push_back((j * 53) % 29 + 0.5 * (j % 3));
    for (double x : next)
        for (double b : base) all.push_back(x - b);
    std::sort(all.begin(), all.end());
    const PairDifferences differences(base, next);
    ASSERT_EQ(differences.Count(), all.size());
    for (std::uint64_t k = 1; k <= all.size(); k += 7)
        ASSERT_EQ(differences.Smallest(k), all[k - 1]) << k;
    EXPECT_EQ(differences.Smallest(all.size()), all.back());
    EXPECT_EQ(differences.Median(), (all[4499] + all[4500]) / 2);
}

// 10,000 runs a side, 10^8 pairs that are never laid out. NEW = BASE + 50.5,
// so the differences are 50.5 + t, t = -9999 .. 9999 in counts 10000 - |t|.
// Sigma = sqrt(10^8 x 20001 / 12) = 408258.5, the rank bound 5 x 10^7 - 0.5 -
// 1.96 sigma = 49199827.4: rank 49199828, first reached at t = -80, where
// K (K + 1) / 2 of K = 10000 - 80 is 49208160.
TEST(HodgesLehmann, LargeSamplesGetTheNormalRanksOfTheirPairs) {
    std::vector<double> base, next;
    for (int i = 0; i < 10000; ++i) {
        base.push_back((i * 7919) % 10000);
        next.push_back((i * 104729) % 10000 + 50.5);
    }
    const RankSumTest test = MannWhitney(base, next);
    EXPECT_FALSE(test.exact);
    EXPECT_EQ(test.rank, 49199828u);
    const ShiftEstimate estimate = HodgesLehmann(base, next, test);
    EXPECT_DOUBLE_EQ(estimate.shift, 50.5);
    EXPECT_DOUBLE_EQ(estimate.low, -29.5);
    EXPECT_DOUBLE_EQ(estimate.high, 130.5);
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
        // 2^-1100 underflows a double: the ranks by the normal approximation
        // are 550 -+ 1.96 x 16.58, about 518 and 583.
        {1100, 518, 583, -1},
    };
    for (const auto& c : cases) {
        const std::optional<MedianRanks> ranks = MedianIntervalRanks(c.runs);
        ASSERT_TRUE(ranks) << c.runs;
        EXPECT_EQ(ranks->low, c.low) << c.runs;
        EXPECT_EQ(ranks->high, c.high) << c.runs;
        if (c.level > 0) {
            EXPECT_NEAR(ranks->level, c.level, 1e-12) << c.runs;
        }
        EXPECT_GE(ranks->level, 0.95);
    }
    for (std::size_t runs = 0; runs < kRunsForMedianInterval; ++runs)
        EXPECT_FALSE(MedianIntervalRanks(runs)) << runs;
    const std::optional<MedianInterval> interval =
        IntervalOfMedian({50, 10, 40, 20, 30, 60, 70, 80, 90, 100});
    ASSERT_TRUE(interval);
    EXPECT_EQ(interval->low, 20);
    EXPECT_EQ(interval->high, 90);
}

// Kendall's rank correlation of the scores with their run order.
TEST(RunDrift, TestsTheScoresAgainstTheirOrder) {
    const struct {
        std::vector<double> scores;
        double tau, p, change;
        bool drifted;
    } cases[] = {
        // Every later run lower: 15 falling pairs of 15, exact p = 2/720;
        // halves' medians 5 and 2 over 3.5.
        {{6, 5, 4, 3, 2, 1}, -1, 2.0 / 720, -300 / 3.5, true},
        // Tied in pairs: S = 15 - 3 - 2 x 12 = -12, variance (6 x 5 x 17 - 3 x
        // 2 x 1 x 9) / 18 = 25.333, z = 12 / 5.0332, p = 0.01712; tau-b
        // -12 / sqrt(15 x 12).
        {{3, 3, 2, 2, 1, 1}, -12 / std::sqrt(180.0), 0.017117, -100, true},
        // 1 3 2 4 6 5 8 7: 3 falling pairs of 28, S = 22; P(at most 3
        // inversions of 8) = (1 + 7 + 27 + 76) / 40320.
        {{1, 3, 2, 4, 6, 5, 8, 7}, 22.0 / 28, 2 * 111.0 / 40320, 400 / 4.5, true},
        // 15 falling pairs of 28, S = -2: 18242 of the 8! orders have at most
        // 13 inversions, p = 2 x 18242 / 40320.
        {{4, 8, 1, 6, 3, 7, 2, 5}, -2.0 / 28, 2 * 18242.0 / 40320, -100 / 4.5, false},
    };
    for (const auto& c : cases) {
        const RunDrift drift = DriftOf(c.scores, SampleMedian(c.scores));
        EXPECT_TRUE(drift.tested);
        EXPECT_NEAR(drift.tau, c.tau, 1e-9) << c.scores[0];
        EXPECT_NEAR(drift.pValue, c.p, 1e-5) << c.scores[0];
        EXPECT_NEAR(drift.changePercent, c.change, 1e-9) << c.scores[0];
        EXPECT_EQ(drift.drifted, c.drifted) << c.scores[0];
    }
    EXPECT_FALSE(DriftOf({4, 3, 2, 1}, 2.5).tested);  // 2/24 at best
}

}  // namespace
