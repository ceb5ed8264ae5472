// SPDX-License-Identifier: GPL-3.0-or-later
// What the CPU and FPU workers do between two cycles besides counting: one
// read of the clock, so that the precise score's span ends where the last
// completed cycle did. Set against the kernels' cycles (CpuMatrixCycle and
// the others, milliseconds each) it is their share of a run.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/system/clock.h"
#include "workers/worker_state.h"

namespace {

void ClockBetweenCycles(benchmark::State& state) {
    std::uint32_t slot = 0;
    for (auto _ : state) {
        CountOne(slot);
        benchmark::DoNotOptimize(platform::MonotonicNanoseconds());
    }
    benchmark::DoNotOptimize(slot);
}

}  // namespace

BENCHMARK(ClockBetweenCycles);
