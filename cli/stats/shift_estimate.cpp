// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stats/shift_estimate.h"

#include "cli/stats/pair_differences.h"

ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next,
                            const RankSumTest& test) {
    const PairDifferences differences(base, next);
    ShiftEstimate estimate;
    estimate.shift = differences.Median();
    estimate.low = differences.Smallest(test.rank);
    // The rank-th largest, counted from the smallest: 3 against 3 scores make 9 differences, so
    // rank 1 takes the 1st and the 9th.
    estimate.high = differences.Smallest(differences.Count() + 1 - test.rank);
    estimate.level = test.level;
    estimate.exact = test.exact;
    return estimate;
}

ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next) {
    // Both take the same two samples in the same order, so the ranks fit the differences.
    return HodgesLehmann(base, next, MannWhitney(base, next));
}
