// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "cli/console/stop_handlers.h"

// A self-pipe that wakes the run loop. The stop signals write to it from
// their handler, the workers' requests from their threads; the loop does the
// work after it wakes, never the signal handler.
class WakePipe {
public:
    // Installs the handlers of the stop signals that are not ignored (as
    // `nohup` or a script's `&` leave them); the destructor restores the old ones.
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    bool IsOpen() const { return readEnd_ >= 0; }

    // A worker has queued a request (any thread).
    void NudgeFromWorker();

    struct Wakes {
        int stopSignal = 0;  // the stop signal that came, 0 when none did
        bool nudged = false;
    };
    // Waits until woken or until the timeout (milliseconds, -1 for none) passes,
    // and answers what woke it.
    Wakes Wait(int timeoutMilliseconds);

private:
    int readEnd_ = -1;
    std::optional<StopHandlers> handlers_;
};
