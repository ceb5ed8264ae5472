// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_state.h"

#include "bench/run_length.h"

// Starts at 30 seconds, taken from the range that also checks typed run lengths, so the default is
// set in one place.
std::uint16_t g_secondsPerBenchmark = kDefaultRunLength;
std::uint16_t g_progressStepSeconds = 5;

TestKind g_runningTest = TestKind::None;

std::int32_t g_benchmarkRunning = 0;
std::uint16_t g_progressSeconds = 0;

std::int32_t g_cpuRuns = 0;
std::int32_t g_fpuRuns = 0;
std::int32_t g_2dRuns = 0;
std::int32_t g_hddRuns = 0;
