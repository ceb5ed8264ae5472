// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/options/cli_options.h"
#include "cli/report/run_summary.h"
#include "cli/run/run_plan.h"
#include "cli/run/single_run.h"

// A test run options.runs times back to back with the same settings: what
// the plan ran, summarised.
struct RunSeries : PlannedRuns {
    RunSummary summary;  // when status is kExitDone

    const SingleRun& MedianRun() const { return runs[summary.medianRun]; }
    // One run that stands alone, reported as a run always was.
    bool IsSingleRun() const { return runs.size() == 1 && warmupDropped == 0 && !autoStop; }
};

// The series of what a plan ran.
RunSeries SeriesOf(PlannedRuns planned);

// Runs the series that the options plan. Of a series, each run's result line
// and notes are printed as it completes when `showEachRun`. Stops at the
// first run that fails or is cancelled.
RunSeries RunRepeatedly(const CliOptions& options, const SettingsChoice& settings,
                        bool showEachRun);

// The series as kelvo-cli prints it: for one run, the run's report as it always was.
std::string SeriesText(const RunSeries& series);
// Of a series: {"test", "runs": [each run's object], "summary"}.
std::string SeriesJson(const RunSeries& series);

// The notes of a series whose runs disagree, or that --runs auto could not
// bring to its precision.
std::vector<RunNote> SeriesNotes(const RunSeries& series);
