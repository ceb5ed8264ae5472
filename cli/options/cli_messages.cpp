// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/cli_messages.h"

#include <cstdio>

// Reports problems on standard error under the program's name, and gives callers the exit status
// for a usage error.
void PrintError(const std::string& message) {
    std::fprintf(stderr, "kelvo-cli: %s\n", message.c_str());
}

int RefuseArguments(const std::string& message) {
    PrintError(message);
    std::fputs("Try 'kelvo-cli --help'.\n", stderr);
    return kExitBadArguments;
}
