// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <vector>

#include "cli/console/stop_signal_list.h"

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
        int signal = 0;
        bool replaced = false;
        struct sigaction action {};
    };
    std::vector<Old> old_;
};
