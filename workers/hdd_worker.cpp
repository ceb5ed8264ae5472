// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/drive_table.h"
#include "platform/files/uncached_file.h"
#include "workers/hdd_test_run.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

void HddTestProc(const std::uint16_t* threadIndex) {
    HddTestSetup setup;
    setup.index = *threadIndex;
    // Our own run's event, even if a later run publishes a new one meanwhile.
    setup.done = g_doneEventA;
    setup.letter = g_hddPartition;
    // A drive whose folder is missing or closed is still tried, so that the
    // message can say what the system answered.
    for (const platform::Drive& drive : platform::CurrentDrives())
        if (drive.letter == setup.letter) setup.directory = drive.directory;
    setup.files = &platform::SystemUncachedFiles();
    RunHddTest(setup);
}
