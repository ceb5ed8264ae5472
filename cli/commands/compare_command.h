// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options/cli_options.h"

// `kelvo-cli compare BASE NEW`: refuses a picture that could never be written
// before reading anything, then compares and answers the exit status.
int RunCompareCommand(const CliOptions& options);
