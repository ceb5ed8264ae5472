// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli/console/stop_handlers.h"

// A self-pipe that the stop signals write their number to from their handler,
// so that a loop polling its read end does the work, never the handler. Both
// ends are non-blocking. Installs the handlers of the stop signals that are
// not ignored (as `nohup` or a script's `&` leave them); the destructor
// restores the old ones. Only one exists in a process at a time.
class SignalPipe {
public:
    SignalPipe();
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    bool IsOpen() const { return readEnd_ >= 0; }
    int ReadEnd() const { return readEnd_; }

    // From any thread; a full pipe already holds a wake-up, so the byte may be dropped.
    static void Write(char byte);
    // Every byte the pipe holds, oldest first.
    std::string Drain() const;

    // In a new child: signals no longer reach the pipe, so that the child may
    // open one of its own, and the stop signals that had the handler are back
    // to their default actions.
    void ForgetInChild() const;

private:
    int readEnd_ = -1;
    std::optional<StopHandlers> handlers_;
};
