// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <cstddef>

// The signals that stop a run: Ctrl-C, kill's default and a closed terminal.
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
inline constexpr std::size_t kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

// Puts a handler on each stop signal that is not ignored (as `nohup` or a
// script's `&` leave them: those stay ignored), with restarted calls, and
// puts the old actions back when it goes.
class StopHandlers {
public:
    explicit StopHandlers(void (*handler)(int));
    ~StopHandlers();
    StopHandlers(const StopHandlers&) = delete;
    StopHandlers& operator=(const StopHandlers&) = delete;

    // True when the signal got the handler.
    bool Handles(int signal) const;

private:
    struct Old {
        bool replaced = false;
        struct sigaction action {};
    };
    Old old_[kStopSignalCount];
};
