// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/cli_arguments.h"

// "import FILE... [--data-dir DIR]" and "database CATEGORY [--json] [--data-dir DIR]";
// the arguments start with the command's name. After "--" every argument is a file.
ParsedArguments ParseDatabaseCommand(const std::vector<std::string>& arguments);
