// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stats/run_drift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cli/stats/median_interval.h"

namespace {

// Up to this many untied runs, the exact distribution of Kendall's S.
constexpr std::size_t kExactRuns = 50;

// The pairs of runs, later against earlier, whose later score is lower,
// counted while merge-sorting the scores.
std::uint64_t FallingPairs(std::vector<double>& scores, std::size_t from, std::size_t to,
                           std::vector<double>& scratch) {
    // A range of one run or none has no pairs, which also ends the recursion.
    if (to - from < 2) return 0;
    const std::size_t middle = from + (to - from) / 2;
    // Each half comes back sorted with its inner pairs counted, so the merge below adds only pairs
    // that cross the middle.
    std::uint64_t falling =
        FallingPairs(scores, from, middle, scratch) + FallingPairs(scores, middle, to, scratch);
    std::size_t left = from, right = middle, out = from;
    while (left < middle || right < to) {
        // On equal scores the left one goes first, so a tie is never counted as falling.
        if (right == to || (left < middle && scores[left] <= scores[right])) {
            scratch[out++] = scores[left++];
        } else {
            falling += middle - left;  // every earlier score left is higher
            scratch[out++] = scores[right++];
        }
    }
    // The sorted order goes back into `scores`: the merges above this one and the tie walk in
    // DriftOf depend on it.
    std::copy(scratch.begin() + static_cast<std::ptrdiff_t>(from),
              scratch.begin() + static_cast<std::ptrdiff_t>(to),
              scores.begin() + static_cast<std::ptrdiff_t>(from));
    return falling;
}

// P(falling pairs <= d) for n untied runs in random order: the counts of
// permutations by inversions, each run placed among those before it.
double ExactFallingAtMost(std::size_t n, std::uint64_t d) {
    // share[i] is the probability of i falling pairs among the runs placed so far; one run has
    // none for certain.
    std::vector<double> share{1};
    for (std::size_t k = 2; k <= n; ++k) {
        // The k-th run forms 0 to k - 1 falling pairs with those before it, each equally likely,
        // so the table grows by k - 1.
        std::vector<double> next(share.size() + k - 1, 0);
        double window = 0;
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (i < share.size()) window += share[i];
            // The window holds the last k shares. For k = 3, {1/2, 1/2} becomes {1/6, 2/6, 2/6,
            // 1/6}.
            if (i >= k) window -= share[i - k];
            next[i] = window / static_cast<double>(k);
        }
        share = std::move(next);
    }
    double below = 0;
    for (std::size_t i = 0; i <= d && i < share.size(); ++i) below += share[i];
    return below;
}

double HalvesChange(const std::vector<double>& scores, double median) {
    // With an odd count the middle run belongs to neither half: of five runs, the first two are
    // set against the last two.
    const std::size_t half = scores.size() / 2;
    const auto first = std::vector<double>(scores.begin(), scores.begin() + half);
    const auto last = std::vector<double>(scores.end() - half, scores.end());
    return median > 0 ? (SampleMedian(last) - SampleMedian(first)) / median * 100 : 0;
}

}  // namespace

RunDrift DriftOf(const std::vector<double>& scores, double median) {
    RunDrift drift;
    const std::size_t n = scores.size();
    if (n < kDriftRuns) return drift;
    // The count sorts its input, so it works on a copy; HalvesChange still needs the run order.
    std::vector<double> sorted = scores, scratch(n);
    const std::uint64_t falling = FallingPairs(sorted, 0, n, scratch);
    double tiedPairs = 0, tieTerm = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && sorted[j] == sorted[i]) ++j;
        const double t = static_cast<double>(j - i);
        tiedPairs += t * (t - 1) / 2;
        tieTerm += t * (t - 1) * (2 * t + 5);
        i = j;
    }
    const double runs = static_cast<double>(n), pairs = runs * (runs - 1) / 2;
    // Rising less falling pairs: the untied pairs are both together, so taking the falling ones
    // off twice leaves the difference.
    const double s = pairs - tiedPairs - 2 * static_cast<double>(falling);
    drift.tested = true;
    // Only scores can tie, never places in the run order, so just one factor loses the tied pairs.
    // When all scores are equal, tau is 0.
    drift.tau = pairs - tiedPairs > 0 ? s / std::sqrt(pairs * (pairs - tiedPairs)) : 0;
    if (tiedPairs == 0 && n <= kExactRuns) {
        // The distribution is symmetric, so the rarer direction's tail is doubled. Five rising
        // runs have 0 falling pairs: 2 × 1/120 = 0.017, a drift.
        const std::uint64_t fewer = std::min(falling, static_cast<std::uint64_t>(pairs) - falling);
        drift.pValue = std::min(1.0, 2 * ExactFallingAtMost(n, fewer));
    } else {
        // Ties shrink the variance, down to 0 when all scores are equal: for five runs, 300 - 300.
        // The p-value is then 1.
        const double variance = (runs * (runs - 1) * (2 * runs + 5) - tieTerm) / 18;
        drift.pValue =
            variance > 0 ? std::erfc(std::fabs(s) / std::sqrt(variance) / std::sqrt(2.0)) : 1;
    }
    drift.changePercent = HalvesChange(scores, median);
    drift.drifted = drift.pValue < 0.05;
    return drift;
}
