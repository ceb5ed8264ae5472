// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "results/categories.h"

// This machine's latest score placed between its nearest neighbours of the
// category's reference database: what the Results tab draws.
struct Comparison {
    bool thisScoreRead = false;  // false when the current-score file cannot be opened
    std::uint32_t thisScore = 0;
    std::uint32_t aboveScore = 0;  // 0 when no record lies above this score
    std::uint32_t belowScore = 0;  // 0 when no record lies below it
    std::uint32_t deviceCount = 0;
    std::string aboveText;  // the neighbours' descriptions, or " " for a blank row
    std::string belowText;
    std::uint32_t maximum = 0;  // top of the shared bar range, in score units
};

// Reads the category's current score and scans its database. The loaded
// score (0 when nothing is loaded) takes part in the maximum only.
Comparison CompareWithDatabase(const Category& category, std::uint32_t loadedScore);

// The lengths of the four bars on one scale: a score divided by the
// category's bar divisor, remainder dropped.
struct BarLengths {
    std::uint32_t range = 0;
    std::uint32_t above = 0;
    std::uint32_t thisBar = 0;
    std::uint32_t below = 0;
    std::uint32_t loaded = 0;
};
BarLengths BarLengthsOf(const Comparison& comparison, const Category& category,
                        std::uint32_t loadedScore);
