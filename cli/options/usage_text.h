// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/options/option_table.h"

// kelvo-cli --help, drawn from the option table: the synopsis, the options and
// the commands with their help lines, wrapped to fit 79 columns.
std::string UsageText();

// A form of the synopsis on one line: "import FILE... [--data-dir DIR]".
std::string FormText(const UsageForm& form);

// An option as the help names it: "--seconds N".
std::string OptionTerm(const OptionSpec& option);

// The option's help line, its "%range" filled in.
std::string OptionHelp(const OptionSpec& option);
