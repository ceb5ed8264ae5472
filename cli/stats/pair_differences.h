// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Every difference of a NEW score less a BASE score, never laid out: m × n
// of them do not fit in memory for large samples, so they are counted and
// selected from the two sorted samples, in memory that grows with m + n.
class PairDifferences {
public:
    // Needs at least one score on each side.
    PairDifferences(std::vector<double> base, std::vector<double> next);

    std::uint64_t Count() const;
    // The k-th smallest difference, counted from 1 up to Count().
    double Smallest(std::uint64_t k) const;
    double Median() const;

private:
    std::vector<double> base_, next_;  // sorted
};
