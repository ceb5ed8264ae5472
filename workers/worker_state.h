// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process-wide state through which the Benchmark page, the Change command
// and the worker threads cooperate. The page writes the flags and the workers
// poll them; each worker writes only its own count slots and signals its own
// done event last; the page reads the slots only after that event.

#include <atomic>
#include <cstdint>

#include "platform/display/test_window.h"
#include "platform/threads/event.h"

extern platform::TestWindowHandle g_testWindow;
extern platform::EventHandle g_doneEventA;
extern platform::EventHandle g_doneEventB;

// Written by one thread and polled by another; nothing else is published
// through them, so relaxed order is enough.
extern std::atomic<std::int32_t> g_phaseFlag;
extern std::atomic<std::int32_t> g_stopFlag;

extern std::uint16_t g_threadIndex[4];

extern std::uint32_t g_cpuCounts[3];
extern std::uint32_t g_fpuCounts[3];
extern std::uint32_t g_2dCounts[4];
extern std::uint32_t g_hddCounts[3];

extern char g_hddPartition;

// What a CPU or FPU worker left of its run besides its rate: the cycles it
// completed and the time from its first cycle's start to its last completed
// cycle's end, in nanoseconds. Indexed as the count slots; written before the
// done event, read after it.
struct CycleSpan {
    std::uint32_t cycles = 0;
    std::int64_t nanoseconds = 0;
};
extern CycleSpan g_cycleSpans[3];

// Set by a worker, before its done event, when it has told the user why its run
// could not be measured (no test file, no window, no memory): that run has
// nothing to score. Both workers of a test may set it.
extern std::atomic<std::int32_t> g_runFailed;

// One relaxed load each: the workers test these inside their measured loops.
inline bool StopRequested() { return g_stopFlag.load(std::memory_order_relaxed) != 0; }
inline bool PhaseRequested() { return g_phaseFlag.load(std::memory_order_relaxed) != 0; }

// A count slot is written by its worker alone and read during the run by the
// command line's timeline. A relaxed atomic store is the same single store a
// plain increment makes (no lock, no fence); it only makes that reading defined.
inline void CountOne(std::uint32_t& slot) { __atomic_store_n(&slot, slot + 1, __ATOMIC_RELAXED); }
inline std::uint32_t PublishedCount(const std::uint32_t& slot) {
    return __atomic_load_n(&slot, __ATOMIC_RELAXED);
}
