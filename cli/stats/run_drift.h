// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Whether one side's scores move with the order of its runs: BASE and NEW
// run one after the other, so a machine that changes while they run reads
// as a difference between them.
struct RunDrift {
    bool tested = false;  // too few runs for Kendall's test to say anything
    double tau = 0;       // Kendall's rank correlation of score and run order
    double pValue = 1;    // two-sided
    // From the median of the first half of the runs to that of the second,
    // in per cent of the side's median.
    double changePercent = 0;
    bool drifted = false;  // pValue below 0.05
};

// Below this many runs no order of the scores reaches p < 0.05 (4 give 2/24).
constexpr std::size_t kDriftRuns = 5;

// `scores` in the order the runs ran; `median` is theirs.
RunDrift DriftOf(const std::vector<double>& scores, double median);
