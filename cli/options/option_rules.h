// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/options/cli_options.h"

// What is wrong with the way the options of a test's run go together, empty
// when nothing is: the first broken rule of the table in option_rules.cpp.
std::string OptionConflict(const CliOptions& options);
