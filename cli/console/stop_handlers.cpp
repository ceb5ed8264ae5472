// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/stop_handlers.h"

// Installs one handler for the signals of StopSignalList and puts the former actions back on
// destruction. The constructor records each signal in old_, and both the destructor and Handles go
// by the `replaced` flag kept there.
StopHandlers::StopHandlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restarted calls: the workers' file operations need not see EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : StopSignalList()) {
        Old old;
        old.signal = signal;
        // Only reads the current action, so that an ignored signal can be left ignored and the
        // others restored later.
        sigaction(signal, nullptr, &old.action);
        old.replaced = old.action.sa_handler != SIG_IGN;
        if (old.replaced) sigaction(signal, &action, nullptr);
        old_.push_back(old);
    }
}

StopHandlers::~StopHandlers() {
    for (const Old& old : old_)
        if (old.replaced) sigaction(old.signal, &old.action, nullptr);
}

bool StopHandlers::Handles(int signal) const {
    for (const Old& old : old_)
        if (old.signal == signal) return old.replaced;
    return false;
}
