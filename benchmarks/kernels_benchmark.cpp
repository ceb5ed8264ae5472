// SPDX-License-Identifier: GPL-3.0-or-later
// One cycle of each of the four CPU and FPU kernels, exactly as the workers run
// them: a matrix cycle reseeds, refills and multiplies; a list cycle builds,
// sorts and frees its 2049 nodes.

#include <benchmark/benchmark.h>

#include <memory>

#include "workers/list_sort_kernels.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_state.h"

namespace {

template <typename M>
void MatrixCycle(benchmark::State& state) {
    g_stopFlag = 0;
    const auto matrices = std::make_unique<M>();
    for (auto _ : state) {
        if (!RunMatrixCycle(*matrices)) state.SkipWithError("stopped");
    }
}

template <bool (*Cycle)()>
void ListCycle(benchmark::State& state) {
    g_stopFlag = 0;
    for (auto _ : state) {
        if (!Cycle()) state.SkipWithError("stopped");
    }
}

void CpuMatrixCycle(benchmark::State& state) { MatrixCycle<CpuMatrices>(state); }
void FpuMatrixCycle(benchmark::State& state) { MatrixCycle<FpuMatrices>(state); }
void CpuListCycle(benchmark::State& state) { ListCycle<RunCpuListCycle>(state); }
void FpuListCycle(benchmark::State& state) { ListCycle<RunFpuListCycle>(state); }

// Repeated, so that the median of the repetitions can be set against the
// workers' rates (see kelvo_worker_rates).
BENCHMARK(CpuMatrixCycle)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(CpuListCycle)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FpuMatrixCycle)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(FpuListCycle)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
