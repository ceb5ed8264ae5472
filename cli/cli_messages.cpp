// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_messages.h"

#include <cstdio>

// Sends a message to standard error; percent signs in it print unchanged.
void PrintError(const std::string& message) {
    std::fprintf(stderr, "kelvo-cli: %s\n", message.c_str());
}
