// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/system/clock.h"
#include "platform/threads/event.h"
#include "workers/elapsed.h"
#include "workers/matrix_kernels.h"
#include "workers/run_failure.h"
#include "workers/worker_state.h"

// The common life of the CPU and FPU workers. makeCycle sets up the worker's
// own data and returns the cycle, a callable that reports whether it completed
// its unit of work. Completed cycles are counted in slot until one reports the
// stop; then the count is replaced by the rate per minute, span gets the
// completed cycles and the time they took, and done is signalled, as the very
// last act. done is the caller's copy of its run's event, taken by value so
// that a new run replacing the global event cannot take it from this worker.
// A worker that runs out of memory tells the user and fails the run: its rate
// would be a low one reported as a result.
template <typename MakeCycle>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void CountCyclesPerMinute(std::uint32_t& slot, CycleSpan& span, const platform::EventHandle done,
                          MakeCycle makeCycle) {
    // Set-up and the abandoned last cycle are part of the measured span.
    const platform::Timestamp start = platform::Now();
    bool outOfMemory = false;
    std::int64_t firstStart = 0;
    std::int64_t lastEnd = 0;
    try {
        auto cycle = makeCycle();
        // The clock is read between cycles only, so the span of the completed
        // ones ends exactly where the last of them did.
        firstStart = lastEnd = platform::MonotonicNanoseconds();
        while (cycle()) {
            CountOne(slot);
            lastEnd = platform::MonotonicNanoseconds();
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    span = CycleSpan{slot, lastEnd - firstStart};
    slot = RateOf(slot, ElapsedTenths(start, platform::Now()), kPerMinute);
    if (outOfMemory) ReportRunFailure(OutOfMemoryMessage());
    done->Set();
}

// A matrix worker: its matrices (CpuMatrices or FpuMatrices) are allocated
// once, and every cycle refills them in place.
template <typename M>
void CountMatrixCyclesPerMinute(std::uint32_t& slot, CycleSpan& span, platform::EventHandle done) {
    // The static analyser loses the closure's ownership of the matrices and
    // calls them leaked.
    CountCyclesPerMinute(slot, span, std::move(done), [] {
        return [matrices = std::make_unique<M>()] { return RunMatrixCycle(*matrices); };
    });  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
}
