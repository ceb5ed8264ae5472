// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's side of the process-wide run state: the run length, the progress,
// the test that runs and the result lines added since the page opened. What it
// shares with the worker threads is in workers/worker_state.h.

#include <cstdint>

#include "bench/test_kind.h"
#include "workers/worker_state.h"

// The run length and the progress step form one record, run length first.
extern std::uint16_t g_secondsPerBenchmark;
extern std::uint16_t g_progressStepSeconds;

extern TestKind g_runningTest;

extern std::int32_t g_benchmarkRunning;
extern std::uint16_t g_progressSeconds;

extern std::int32_t g_cpuRuns;
extern std::int32_t g_fpuRuns;
extern std::int32_t g_2dRuns;
extern std::int32_t g_hddRuns;
