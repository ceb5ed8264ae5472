// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include "cli/options/cli_options.h"
#include "settings/change_settings.h"

// What a copy and its parent say through their pipes: the copy sends its
// ready line, kCopyReady and its private folder's path and a line break, then
// at its end its result; the parent releases every waiting copy with one
// kCopyGo byte each, or calls them off by closing the barrier without any.
constexpr char kCopyReady = 'R';
constexpr char kCopyGo = 'G';

// The pipes of one copy, as its parent made them.
struct CopyPipes {
    int reportWrite = -1;
    int errorWrite = -1;   // becomes the copy's standard error
    int releaseRead = -1;  // the barrier, shared by every copy
};

// The rest of a new child's life: moves its pipes into place, drops what
// else the parent had open, runs the single run and exits with its status.
// The stop signals are blocked on entry and the parent's handlers dropped.
[[noreturn]] void RunCopyChild(pid_t parent, const CopyPipes& pipes, const CliOptions& options,
                               const SettingsChoice& settings);
