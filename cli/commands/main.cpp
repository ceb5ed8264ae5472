// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "cli/commands/cli_program.h"
#include "cli/console/escaped_failure.h"
#include "cli/console/standard_output.h"
#include "cli/console/stop_signal_list.h"
#include "cli/options/cli_messages.h"

int main(int argc, char** argv) {
    TreatBrokenPipeAsWriteError();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status =
        FinishStandardOutput(CatchEscapedFailure([&arguments] { return RunCli(arguments); }));
    // A run stopped by such a signal has tidied up; now the signal ends the process.
    if (EndsTheProcess(status - kExitSignalled)) EndBySignal(status - kExitSignalled);
    return status;
}
