// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/compare/compare_program.h"
#include "cli/options/cli_options.h"

// `kelvo-cli compare BASE NEW`: refuses a picture that could never be written
// before reading anything, then compares, reports by `writer` and answers
// the exit status.
int RunCompareCommand(const CliOptions& options, const CompareWriter& writer);
