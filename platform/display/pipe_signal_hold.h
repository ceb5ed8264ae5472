// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

namespace platform {

// Holds SIGPIPE back from the calling thread while it lives, so that a write
// to a socket whose peer has gone fails with EPIPE instead of ending the
// process; a SIGPIPE raised meanwhile is discarded. The X libraries write
// without asking the kernel to spare the signal, and an X server that resets
// or goes away closes its end at any moment. Lives on one thread only.
class PipeSignalHold {
public:
    PipeSignalHold();
    ~PipeSignalHold();
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
    sigset_t previousMask_;
    bool wasPending_ = false;  // not ours to discard
};

}  // namespace platform
