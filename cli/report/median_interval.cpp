// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/median_interval.h"

#include <algorithm>
#include <cmath>

namespace {

// P(B <= k) for B of the binomial distribution of `n` trials of one half.
double BinomialHalfAtMost(std::size_t n, std::size_t k) {
    double term = std::pow(0.5, static_cast<double>(n));  // C(n, 0) / 2^n
    double sum = term;
    for (std::size_t i = 1; i <= k; ++i) {
        term = term * static_cast<double>(n - i + 1) / static_cast<double>(i);
        sum += term;
    }
    return sum;
}

}  // namespace

double SortedMedian(const std::vector<double>& sorted) {
    const std::size_t half = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

double SampleMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return SortedMedian(values);
}

// The interval from the k-th smallest to the k-th largest misses the median
// when at most k - 1 runs fall below it or above it: 2 P(B <= k - 1).
std::optional<MedianRanks> MedianIntervalRanks(std::size_t runs) {
    std::optional<MedianRanks> best;
    for (std::size_t k = 1; 2 * k <= runs; ++k) {
        const double level = 1 - 2 * BinomialHalfAtMost(runs, k - 1);
        if (level < 0.95) break;
        best = MedianRanks{k, runs + 1 - k, level};
    }
    return best;
}

std::optional<MedianInterval> IntervalOfMedian(std::vector<double> values) {
    const std::optional<MedianRanks> ranks = MedianIntervalRanks(values.size());
    if (!ranks) return std::nullopt;
    std::sort(values.begin(), values.end());
    return MedianInterval{values[ranks->low - 1], values[ranks->high - 1]};
}
