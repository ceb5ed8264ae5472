#include <memory>

#include "bench/run_state.h"
#include "workers/cycle_worker.h"
#include "workers/list_sort_kernels.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_procs.h"

void FpuMatrixProc(const std::uint16_t* threadIndex) {
    const std::uint16_t index = *threadIndex;
    CountCyclesPerMinute(g_fpuCounts[index], g_doneEventA, [] {
        // Allocated once; every cycle refills them in place.
        return [matrices = std::make_unique<FpuMatrices>()] { return RunMatrixCycle(*matrices); };
    });
}

void FpuListSortProc(const std::uint16_t* threadIndex) {
    const std::uint16_t index = *threadIndex;
    CountCyclesPerMinute(g_fpuCounts[index], g_doneEventB, [] { return RunFpuListCycle; });
}
