// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/cycle_worker.h"
#include "workers/list_sort_kernels.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

// Both workers here write to the same two arrays, so those running together need different
// indices.
void CpuMatrixProc(const std::uint16_t* threadIndex) {
    CountMatrixCyclesPerMinute<CpuMatrices>(g_cpuCounts[*threadIndex], g_cycleSpans[*threadIndex],
                                            g_doneEventA);
}

void CpuListSortProc(const std::uint16_t* threadIndex) {
    // A list cycle needs no data set up beforehand, so the plain function is returned.
    CountCyclesPerMinute(g_cpuCounts[*threadIndex], g_cycleSpans[*threadIndex], g_doneEventB,
                         [] { return RunCpuListCycle; });
}
