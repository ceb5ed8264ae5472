// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options/cli_options.h"

// Either the options or the message that says what is wrong with the arguments.
struct ParsedArguments {
    std::optional<CliOptions> options;
    std::string error;
};

// The arguments after the program name, read as cli/options/option_table.cpp declares
// them. Not reentrant: the C library's option scanner keeps its place in globals.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);
