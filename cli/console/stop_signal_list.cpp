// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/stop_signal_list.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace {

// Holds the list of stop signals and answers from it which signals belong and which of those end
// the process by themselves. EndsTheProcess is true for a listed signal outside this first array,
// so a new signal's array decides how the run ends.
constexpr int kExitStatusSignals[] = {SIGINT, SIGTERM, SIGHUP};

constexpr int kEndingSignals[] = {SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,   SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGPWR};

std::vector<int> MakeList() {
    std::vector<int> list(std::begin(kExitStatusSignals), std::end(kExitStatusSignals));
    list.insert(list.end(), std::begin(kEndingSignals), std::end(kEndingSignals));
    // The bounds are read at run time because the C library may reserve some real-time signals for
    // itself.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
    return list;
}

}  // namespace

const std::vector<int>& StopSignalList() {
    static const std::vector<int> list = MakeList();
    return list;
}

bool IsStopSignal(int signal) {
    const std::vector<int>& list = StopSignalList();
    return std::find(list.begin(), list.end(), signal) != list.end();
}

bool EndsTheProcess(int signal) {
    return IsStopSignal(signal) &&
           std::find(std::begin(kExitStatusSignals), std::end(kExitStatusSignals), signal) ==
               std::end(kExitStatusSignals);
}

void EndBySignal(int signal) {
    // The default action has to be back before the unblocking below, which delivers a signal
    // already pending.
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    // A signal whose default action the system does not carry out here.
    _exit(128 + signal);
}
