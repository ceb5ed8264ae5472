// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/worker_state.h"

// Holds the state that the page and the worker threads share, with flags and counts starting at
// zero.
platform::TestWindowHandle g_testWindow;
platform::EventHandle g_doneEventA;
platform::EventHandle g_doneEventB;

std::atomic<std::int32_t> g_phaseFlag{0};
std::atomic<std::int32_t> g_stopFlag{0};

std::uint16_t g_threadIndex[4] = {0, 0, 0, 0};

std::uint32_t g_cpuCounts[3] = {0, 0, 0};
std::uint32_t g_fpuCounts[3] = {0, 0, 0};
// A 2D run writes slots index to index + 2, so index may be at most 1.
std::uint32_t g_2dCounts[4] = {0, 0, 0, 0};
std::uint32_t g_hddCounts[3] = {0, 0, 0};

char g_hddPartition = 0;

CycleSpan g_cycleSpans[3];

std::atomic<std::int32_t> g_runFailed{0};
