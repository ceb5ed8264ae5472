// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace platform {

enum class LockKind { Shared, Exclusive };

// How long a file's lock is waited for: the program's own holders keep it for
// an append or a scan, a few milliseconds.
constexpr std::chrono::milliseconds kLockPatience{5000};

// Takes a whole-file lock (flock) on the open file, waiting at most
// `patience` for another holder to let go, so that a process that keeps the
// lock for good cannot hang this one. False with errno set when it was not had.
bool LockWithin(int fd, LockKind kind, std::chrono::milliseconds patience = kLockPatience);

}  // namespace platform
