// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// How far NEW's scores sit from BASE's: the Hodges-Lehmann estimate, the
// median of the differences of every pair (NEW's score less BASE's), with
// an interval of the differences that holds the true shift with `level`.
struct ShiftEstimate {
    double shift = 0;
    double low = 0;
    double high = 0;
    // The interval's confidence: 0.95 or more, except for samples too small
    // for any interval of the differences to reach it (3 against 3 or 4),
    // where it is the widest interval's own.
    double level = 0;
    // True for the exact interval from the distribution of U, false for the
    // bootstrap one.
    bool exact = false;
};

// Resamplings of the bootstrap interval; its seed is fixed, so that the
// same scores always give the same interval.
constexpr int kBootstrapRounds = 2000;

// Needs at least one score on each side. Samples of at most
// kExactSampleLimit scores each get the exact interval, larger ones the
// seeded percentile bootstrap.
ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next);
