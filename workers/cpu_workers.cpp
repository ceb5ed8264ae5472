#include <memory>

#include "bench/run_state.h"
#include "workers/cycle_worker.h"
#include "workers/list_sort_kernels.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_procs.h"

void CpuMatrixProc(const std::uint16_t* threadIndex) {
    const std::uint16_t index = *threadIndex;
    CountCyclesPerMinute(g_cpuCounts[index], g_doneEventA, [] {
        // Allocated once; every cycle refills them in place.
        return [matrices = std::make_unique<CpuMatrices>()] { return RunMatrixCycle(*matrices); };
    });
}

void CpuListSortProc(const std::uint16_t* threadIndex) {
    const std::uint16_t index = *threadIndex;
    CountCyclesPerMinute(g_cpuCounts[index], g_doneEventB, [] { return RunCpuListCycle; });
}
