// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/options/cli_messages.h"

// The whole of one kelvo-cli call, from the arguments after the program name
// to its exit status.
int RunCli(const std::vector<std::string>& arguments);
