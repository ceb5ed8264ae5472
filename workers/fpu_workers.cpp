// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/cycle_worker.h"
#include "workers/list_sort_kernels.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

// The counts have their own array, but the spans share one with the CPU workers, by the same
// index.
void FpuMatrixProc(const std::uint16_t* threadIndex) {
    CountMatrixCyclesPerMinute<FpuMatrices>(g_fpuCounts[*threadIndex], g_cycleSpans[*threadIndex],
                                            g_doneEventA);
}

void FpuListSortProc(const std::uint16_t* threadIndex) {
    // Nothing is set up first; the cycle is the function itself.
    CountCyclesPerMinute(g_fpuCounts[*threadIndex], g_cycleSpans[*threadIndex], g_doneEventB,
                         [] { return RunFpuListCycle; });
}
