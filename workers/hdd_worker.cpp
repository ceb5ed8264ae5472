#include "bench/run_state.h"
#include "workers/worker_procs.h"

void HddTestProc(const std::uint16_t* threadIndex) {
    (void)threadIndex;
    const platform::EventHandle done = g_doneEventA;
    g_hddFailed = 1;
    done->Set();
}
