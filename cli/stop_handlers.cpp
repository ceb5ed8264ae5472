// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stop_handlers.h"

// Installs one handler on the stop signals and later restores the earlier actions. Each old action
// is read before it is replaced, and its replaced flag stays false for an ignored signal. The
// destructor and Handles go by that flag, so both rely on old_ and kStopSignals sharing their
// indexes.
StopHandlers::StopHandlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted calls: the workers' file operations need not see EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignalCount; ++i) {
        sigaction(kStopSignals[i], nullptr, &old_[i].action);
        old_[i].replaced = old_[i].action.sa_handler != SIG_IGN;
        if (old_[i].replaced) sigaction(kStopSignals[i], &action, nullptr);
    }
}

StopHandlers::~StopHandlers() {
    for (std::size_t i = 0; i < kStopSignalCount; ++i)
        if (old_[i].replaced) sigaction(kStopSignals[i], &old_[i].action, nullptr);
}

// A signal outside kStopSignals answers false.
bool StopHandlers::Handles(int signal) const {
    for (std::size_t i = 0; i < kStopSignalCount; ++i)
        if (kStopSignals[i] == signal) return old_[i].replaced;
    return false;
}
