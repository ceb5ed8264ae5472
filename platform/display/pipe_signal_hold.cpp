// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/pipe_signal_hold.h"

#include <pthread.h>

#include <ctime>

namespace platform {
namespace {

// Blocks SIGPIPE for the thread on construction; destruction discards one raised meanwhile, then
// restores the old mask.
sigset_t PipeSignalOnly() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    return pipe;
}

bool PipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

PipeSignalHold::PipeSignalHold() {
    const sigset_t pipe = PipeSignalOnly();
    pthread_sigmask(SIG_BLOCK, &pipe, &previousMask_);
    // A signal pending already belongs to the caller and must survive the destructor.
    wasPending_ = PipeSignalPending();
}

PipeSignalHold::~PipeSignalHold() {
    // Already held by the caller: whatever is pending stays for it.
    if (sigismember(&previousMask_, SIGPIPE) == 0 && !wasPending_ && PipeSignalPending()) {
        const sigset_t pipe = PipeSignalOnly();
        const timespec now{0, 0};
        // The zero timeout makes this a poll that ends once none is pending.
        while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
        }
    }
    // Comes last: unblocking earlier would deliver the signal.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace platform
