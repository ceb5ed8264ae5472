// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/console/signal_pipe.h"

// A self-pipe that wakes the run loop. The stop signals write to it from
// their handler, the workers' requests from their threads; the loop does the
// work after it wakes, never the signal handler.
class WakePipe {
public:
    bool IsOpen() const { return pipe_.IsOpen(); }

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
    SignalPipe pipe_;
};
