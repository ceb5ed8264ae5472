// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/options/cli_options.h"
#include "cli/run/single_run.h"

// How many times a test runs: a count the user gave, or as many runs as
// bring the median's 95 % interval within the precision asked for.
struct RunPlan {
    std::size_t runs = 1;  // when not automatic
    bool automatic = false;
    double precisionPercent = kDefaultPrecisionPercent;
    std::size_t maxRuns = kMaxRunsRange.byDefault;
    std::size_t warmup = 0;  // runs first whose results are dropped
};
RunPlan PlanOf(const CliOptions& options);

// The fewest runs an automatic series takes: the fewest whose interval can
// reach 95 %.
std::size_t LeastAutomaticRuns();

// Why an automatic series stopped.
struct AutoStop {
    bool precise = false;  // else it reached its most runs first
    double intervalPercent = 0;
    double precisionPercent = 0;
    std::size_t maxRuns = 0;
};

// What the plan ran: the runs kept, the warm-up runs dropped before them,
// and why an automatic series stopped. A run that did not complete ends it,
// its status in `status`.
struct PlannedRuns {
    int status = 0;
    std::vector<SingleRun> runs;
    std::size_t warmupDropped = 0;
    std::optional<AutoStop> autoStop;
};

// Runs the plan through runOne, which is given the run's label ("Run 2 of 5",
// "Warm-up 1 of 2", "Run 7 of up to 15"). When printEach holds, each run's
// result line is printed as it completes.
using RunOne = std::function<SingleRun(const std::string& label)>;
PlannedRuns RunPlanned(const RunPlan& plan, bool printEach, const RunOne& runOne);

// Whether a plan's output is a series (each run, then the summary) rather
// than one run's report.
bool IsSeriesPlan(const RunPlan& plan);
