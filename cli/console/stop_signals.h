// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include "cli/console/signal_pipe.h"

// The parent's side of a run of copies: the stop signals that are not
// ignored write their number to a self-pipe that its loop polls. The signals are blocked around
// each fork, so a new child starts with them blocked and unblocks them once its own handlers are in
// place.
class StopSignals {
public:
    bool IsOpen() const { return pipe_.IsOpen(); }
    // Readable once a stop signal has come.
    int ReadEnd() const { return pipe_.ReadEnd(); }
    // The stop signal that came first, 0 while none has; empties the pipe.
    int Take();

    // Blocks the stop signals in this thread while it lives.
    class Blocked {
    public:
        Blocked();
        ~Blocked();
        Blocked(const Blocked&) = delete;
        Blocked& operator=(const Blocked&) = delete;

    private:
        sigset_t old_;
    };

    // In a new child: the parent's handlers back to the defaults, SIGHUP and
    // SIGPIPE ignored (a copy has no terminal, and tidies up after itself even
    // when its parent has gone), the signals still blocked.
    void ForgetInChild() const;
    // In a child once it handles the stop signals itself.
    static void UnblockInChild();

private:
    SignalPipe pipe_;
    int first_ = 0;
};
