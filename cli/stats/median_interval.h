// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The median as statisticians take it: of an even count, the mean of the
// two middle values. Needs at least one value; `sorted` must be in order.
double SortedMedian(const std::vector<double>& sorted);
double SampleMedian(std::vector<double> values);

// A distribution-free interval of the median: from the `low`-th to the
// `high`-th smallest of the runs (counted from 1), which holds the true
// median with `level`, by the binomial distribution of how many runs fall
// below it.
struct MedianRanks {
    std::size_t low = 0;
    std::size_t high = 0;
    double level = 0;
};

// The narrowest such interval that reaches 95 %, or nothing when the runs
// are too few for any to reach it.
std::optional<MedianRanks> MedianIntervalRanks(std::size_t runs);

// The fewest runs whose widest interval, lowest to highest, reaches 95 %:
// 1 - 2 / 2^6 = 96.9 %, where five runs give 93.8 %.
constexpr std::size_t kRunsForMedianInterval = 6;

// The interval's ends in the runs' own units, when they are enough.
struct MedianInterval {
    double low = 0;
    double high = 0;
};
std::optional<MedianInterval> IntervalOfMedian(std::vector<double> values);
