// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "cli/console/stop_signals.h"
#include "cli/copies/copy_result.h"
#include "cli/options/cli_options.h"
#include "settings/change_settings.h"

struct CopiesOutcome {
    int status = 0;  // an exit status of kelvo-cli; the copies are there when it is kExitDone
    std::vector<CopyResult> copies;
};

// Runs count copies of the single run at once, each in a child process with
// its own run state and private current-score folder. The copies start up,
// wait on one barrier and are released together, so their timed spans overlap.
// A stop signal stops every copy, a copy that fails stops the others; either
// way every child has ended when this returns. Messages of the copies go to
// standard error, each text once.
CopiesOutcome RunCopies(const CliOptions& options, const SettingsChoice& settings, unsigned count,
                        StopSignals& stop);
