// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "cli/stats/rank_sum.h"

// How far NEW's scores sit from BASE's: the Hodges-Lehmann estimate, the
// median of the differences of every pair (NEW's score less BASE's), with
// the interval of the differences that the rank test's ranks bound.
struct ShiftEstimate {
    double shift = 0;
    double low = 0;
    double high = 0;
    // The rank test's level: see RankSumTest.
    double level = 0;
    // True for the ranks from the exact distribution of U, false for those
    // of the normal approximation.
    bool exact = false;
};

// Needs at least one score on each side; `test` is MannWhitney's of them.
ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next,
                            const RankSumTest& test);
ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next);
