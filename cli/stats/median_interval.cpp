// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stats/median_interval.h"

#include <algorithm>
#include <cmath>

namespace {

// C(n, i) / 2^n in logarithms: 2^-n underflows a double above 1,074 runs.
double LogBinomialHalf(std::size_t n, std::size_t i) {
    const double runs = static_cast<double>(n), k = static_cast<double>(i);
    return std::lgamma(runs + 1) - std::lgamma(k + 1) - std::lgamma(runs - k + 1) -
           runs * std::log(2.0);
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
// when at most k - 1 runs fall below it or above it: 2 P(B <= k - 1). One
// walk up the binomial tail finds the largest k that keeps it within 5 %.
std::optional<MedianRanks> MedianIntervalRanks(std::size_t runs) {
    std::optional<MedianRanks> best;
    double tail = 0;  // P(B <= k - 1)
    for (std::size_t k = 1; 2 * k <= runs; ++k) {
        tail += std::exp(LogBinomialHalf(runs, k - 1));
        const double level = 1 - 2 * tail;
        if (level < 0.95) break;
        best = MedianRanks{k, runs + 1 - k, level};
    }
    return best;
}

std::optional<MedianInterval> IntervalOfMedian(std::vector<double> values) {
    const std::optional<MedianRanks> ranks = MedianIntervalRanks(values.size());
    if (!ranks) return std::nullopt;
    if (!std::is_sorted(values.begin(), values.end())) std::sort(values.begin(), values.end());
    return MedianInterval{values[ranks->low - 1], values[ranks->high - 1]};
}
