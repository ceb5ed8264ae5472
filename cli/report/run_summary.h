// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The 95 % interval of the median of runs, from their order statistics.
struct ScoreInterval {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    // Its wider side's distance from the median run's score, in per cent of it.
    double percent = 0;
    double level = 0;  // what it holds the true median with, at least 0.95
};

// The scores of runs repeated back to back.
struct RunSummary {
    std::size_t medianRun = 0;  // the index of the run whose score is the median
    std::uint32_t median = 0;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    // The median absolute deviation as a percentage of the median, both taken as
    // statisticians do: of an even number, the mean of the two middle values.
    double spreadPercent = 0;
    // Nothing when the runs are too few for an interval to reach 95 %.
    std::optional<ScoreInterval> interval;
};

// Above this spread the summary says the runs disagree.
constexpr double kWideSpreadPercent = 3.0;

// The median is a real run's score, never an average: of an even number of
// runs, the lower middle one, equal scores kept in the order of their runs.
// Needs at least one score.
RunSummary Summarise(const std::vector<std::uint32_t>& scores);
