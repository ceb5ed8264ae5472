// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/options/exit_status.h"

// "kelvo-cli: " and the message, on standard error.
void PrintError(const std::string& message);

// A usage error: the message and where to read more, on standard error (the
// full usage would bury the message). Answers kExitBadArguments.
int RefuseArguments(const std::string& message);
