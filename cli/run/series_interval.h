// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "bench/run_notes.h"
#include "cli/report/json_writer.h"
#include "cli/run/run_plan.h"

struct RunSeries;

// The summary's lines on the median's 95 % interval, on why --runs auto
// stopped and on the warm-up runs dropped.
std::string IntervalLines(const RunSeries& series);

// The same as members added to the summary's JSON object:
// "interval" ({low, high, percent, level}, or null with "interval_needs_runs"),
// "auto_stop" ({rule, interval_percent, precision_percent, max_runs} or null)
// and "warmup_dropped".
void AddIntervalJson(JsonValue& summary, const RunSeries& series);

// "precise to ±0.8 % after 6 runs", "still ±2.7 % after 15 runs: ...".
std::string AutoStopText(const AutoStop& stop, std::size_t runs);

// The note of an automatic series that reached its most runs first.
RunNote ImpreciseNote(const AutoStop& stop, std::size_t runs);
