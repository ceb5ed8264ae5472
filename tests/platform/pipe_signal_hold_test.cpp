// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/pipe_signal_hold.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool PipeSignalIn(const sigset_t& set) { return sigismember(&set, SIGPIPE) == 1; }

sigset_t CurrentMask() {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return mask;
}

sigset_t Pending() {
    sigset_t pending;
    sigpending(&pending);
    return pending;
}

// A write to a socket whose peer has gone fails with EPIPE and leaves no
// signal behind; the mask is as it was, whether the caller held SIGPIPE or not.
TEST(PipeSignalHold, AWriteToAClosedPeerFailsQuietlyAndTheMaskComesBack) {
    for (const bool heldBefore : {false, true}) {
        SCOPED_TRACE(heldBefore ? "held by the caller" : "not held by the caller");
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t original;
        pthread_sigmask(heldBefore ? SIG_BLOCK : SIG_UNBLOCK, &pipe, &original);
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        close(ends[1]);
        {
            const platform::PipeSignalHold hold;
            EXPECT_EQ(write(ends[0], "x", 1), -1);
            EXPECT_EQ(errno, EPIPE);
        }
        close(ends[0]);
        EXPECT_EQ(PipeSignalIn(CurrentMask()), heldBefore);
        // A caller that held the signal itself gets what is pending: it is theirs.
        EXPECT_EQ(PipeSignalIn(Pending()), heldBefore);
        if (heldBefore) {
            const timespec now{0, 0};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &original, nullptr);
    }
}

}  // namespace
