// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// The signals that stop a run, which then tidies up (the workers stopped, the
// test file deleted, the private folder and the copies gone) before the call
// ends. Ctrl-C, kill's default and a closed terminal (SIGINT, SIGTERM, SIGHUP)
// end it with 128 and the signal's number. Every other signal whose default
// action ends the process (SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the real-time
// signals and the rest) then ends the process by itself, so that whoever
// waits for it sees the signal. Left out: the program's own faults (SIGSEGV,
// SIGABRT and the like), where tidying up is not safe, and SIGPIPE, which
// kelvo-cli ignores so that a reader gone away is a write error.
const std::vector<int>& StopSignalList();

bool IsStopSignal(int signal);

// True for a stop signal that ends the process by itself once the run has
// tidied up.
bool EndsTheProcess(int signal);

// Ends the process by the signal as its default action would.
[[noreturn]] void EndBySignal(int signal);
