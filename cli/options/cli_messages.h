// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Exit statuses of kelvo-cli.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;
// Cancelled by a stop signal: this plus the signal's number, as a shell reports it.
constexpr int kExitSignalled = 128;

// "kelvo-cli: " and the message, on standard error.
void PrintError(const std::string& message);

// A usage error: the message and where to read more, on standard error (the
// full usage would bury the message). Answers kExitBadArguments.
int RefuseArguments(const std::string& message);
