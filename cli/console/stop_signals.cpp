// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/stop_signals.h"

#include <csignal>
#include <string>

#include "cli/console/stop_signal_list.h"

namespace {

// Turns the stop signal list into a set that is blocked around a fork and unblocked in the child,
// and reads from the pipe which signal came first.
sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : StopSignalList()) sigaddset(&set, signal);
    return set;
}

}  // namespace

int StopSignals::Take() {
    const std::string bytes = pipe_.Drain();
    // With SIGINT and then SIGTERM in the pipe, this call and later ones answer 2.
    if (first_ == 0 && !bytes.empty()) first_ = static_cast<unsigned char>(bytes[0]);
    return first_;
}

StopSignals::Blocked::Blocked() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_BLOCK, &set, &old_);
}

// Restores the whole earlier mask, so a signal blocked before stays blocked.
StopSignals::Blocked::~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

void StopSignals::ForgetInChild() const {
    pipe_.ForgetInChild();
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

void StopSignals::UnblockInChild() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
