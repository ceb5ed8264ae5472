#include "bench/run_state.h"
#include "platform/drive_table.h"
#include "platform/uncached_file.h"
#include "workers/hdd_test_run.h"
#include "workers/worker_procs.h"

void HddTestProc(const std::uint16_t* threadIndex) {
    HddTestSetup setup;
    setup.index = *threadIndex;
    // Our own run's event, even if a later run publishes a new one meanwhile.
    setup.done = g_doneEventA;
    if (const auto drive = platform::FindDrive(g_hddPartition)) setup.directory = drive->directory;
    setup.files = &platform::SystemUncachedFiles();
    RunHddTest(setup);
}
