// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exit statuses of kelvo-cli.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;
// Cancelled by a stop signal: this plus the signal's number, as a shell reports it.
constexpr int kExitSignalled = 128;
