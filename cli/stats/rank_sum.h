// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The two-sided Mann-Whitney U test of two samples of scores, and the ranks
// of the pair differences that bound the interval of the shift by the same
// method, so that the test and the interval never disagree.
struct RankSumTest {
    // The smaller of the two U statistics, as the published tables give it:
    // the pairs (one score of each sample) that the other sample wins, a tie
    // counting half.
    double u = 0;
    double pValue = 1;
    // True when the p-value comes from the exact distribution of U, false
    // when from the normal approximation (with the tie correction).
    bool exact = false;
    // The interval of the shift runs from the rank-th smallest to the
    // rank-th largest pair difference and holds it with `level`: 0.95 or
    // more, except for samples too small for any interval to reach it (3
    // against 3 or 4), where it is the widest interval's own.
    std::uint64_t rank = 1;
    double level = 0;
    // The test rejects no shift at that level: p < 0.05 at 95 %, p at most
    // 1 - level below it.
    bool claims = false;
    // True when NEW wins more of the pairs than BASE.
    bool nextAhead = false;
};

// Up to this many scores on each side, and with no tied scores, the exact
// distribution of U is counted out; beyond it, or with ties, the normal
// approximation is close enough and the exact one no longer holds.
constexpr std::size_t kExactSampleLimit = 20;

// Needs at least one score on each side.
RankSumTest MannWhitney(const std::vector<double>& base, const std::vector<double>& next);

// The probability that U is at most `u` when two samples of `m` and `n`
// untied scores come from one distribution (both at most kExactSampleLimit).
double ExactUAtMost(std::size_t m, std::size_t n, double u);
