// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/comparison.h"

#include <algorithm>

#include "results/score_files.h"

namespace {

// The nearest record on each side of this score; both comparisons are strict,
// so equal scores, score 0 and records at or above the ceiling are never
// neighbours, and the first of equal candidates in the file wins.
void FindNeighbours(const Category& category, Comparison& c) {
    c.aboveScore = category.scoreCeiling;
    c.belowScore = 0;
    c.deviceCount = ScanDatabase(category, [&c](const std::string& description, std::uint32_t s) {
        if (s > c.thisScore && s < c.aboveScore) {
            c.aboveScore = s;
            c.aboveText = description;
        }
        if (s < c.thisScore && s > c.belowScore) {
            c.belowScore = s;
            c.belowText = description;
        }
    });
}

}  // namespace

Comparison CompareWithDatabase(const Category& category, std::uint32_t loadedScore) {
    Comparison c;
    if (const auto score = ReadCurrentScore(category)) {
        c.thisScoreRead = true;
        c.thisScore = *score;
        FindNeighbours(category, c);
    }
    // Without a current score the above row stays empty rather than blank.
    if (c.aboveScore == category.scoreCeiling) {
        c.aboveScore = 0;
        c.aboveText = " ";
    }
    if (c.belowScore == 0) c.belowText = " ";
    c.maximum = std::max({c.aboveScore, c.thisScore, loadedScore});
    return c;
}

BarLengths BarLengthsOf(const Comparison& comparison, const Category& category,
                        std::uint32_t loadedScore) {
    const std::uint32_t divisor = category.barDivisor;
    BarLengths bars;
    bars.range = comparison.maximum / divisor;
    bars.above = comparison.aboveScore / divisor;
    bars.thisBar = comparison.thisScore / divisor;
    bars.below = comparison.belowScore / divisor;
    bars.loaded = loadedScore / divisor;
    return bars;
}
