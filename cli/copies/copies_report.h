// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/copies/copy_result.h"
#include "cli/report/run_summary.h"

// The copies' rates summed, and the category's formula applied to the sums.
struct CopiesTotals {
    std::vector<std::uint32_t> sumRates;  // in the category's file order
    std::uint32_t totalScore = 0;
};

// Sums saturate at the largest count a rate can hold.
CopiesTotals TotalsOf(TestKind test, const std::vector<CopyResult>& copies);

// One run of copies: every copy and their totals.
std::string CopiesText(const std::vector<CopyResult>& copies, const CopiesTotals& totals);
std::string CopiesJson(const std::vector<CopyResult>& copies, const CopiesTotals& totals);

// One row of a scaling table: a run of copies within the same call.
struct ScalingRow {
    unsigned copies = 0;
    CopiesTotals totals;
    std::vector<std::uint32_t> copyScores;
};

// The total score divided by the copies, rounded.
std::uint32_t ScorePerCopy(const ScalingRow& row);
// The total against the copies times the one-copy total of the same call:
// 1 when every copy scores as one copy alone does. None when that total is 0.
std::optional<double> Efficiency(const ScalingRow& row, const ScalingRow& oneCopy);

struct ScalingReport {
    TestKind test = TestKind::None;
    std::string description;
    std::uint16_t seconds = 0;
    unsigned onlineCpus = 0;
    std::vector<ScalingRow> rows;  // the first is one copy: the median of its runs
    // The total scores of the single-copy runs in the order they ran, and
    // their summary; the efficiencies are against their median.
    std::vector<std::uint32_t> oneCopyScores;
    RunSummary oneCopy;
};

// "1 online CPU", "8 online CPUs": the machine the table and the picture are of.
std::string OnlineCpusText(unsigned onlineCpus);

std::string ScalingText(const ScalingReport& report);
std::string ScalingJson(const ScalingReport& report);
