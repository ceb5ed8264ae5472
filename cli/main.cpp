// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "cli/cli_program.h"
#include "cli/standard_output.h"

// Runs the command line, with standard output prepared beforehand and its final state settling the
// exit status.
int main(int argc, char** argv) {
    TreatBrokenPipeAsWriteError();
    const int status = RunCli(std::vector<std::string>(argv + 1, argv + argc));
    return FinishStandardOutput(status);
}
