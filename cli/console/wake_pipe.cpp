// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/wake_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

// A stop signal writes its own number, which no nudge byte shares.
constexpr char kNudgeByte = 'N';

// The handler and the workers reach the pipe through this (lock-free, so
// safe in a signal handler); only one WakePipe exists at a time.
std::atomic<int> g_wakeWriteEnd{-1};

void Write(char byte) {
    const int fd = g_wakeWriteEnd;
    // A full pipe already holds a wake-up; the byte may be dropped.
    if (fd >= 0) (void)!write(fd, &byte, 1);
}

extern "C" void OnStopSignal(int signal) {
    const int savedErrno = errno;
    Write(static_cast<char>(signal));
    errno = savedErrno;
}

}  // namespace

WakePipe::WakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    g_wakeWriteEnd = ends[1];
    handlers_.emplace(OnStopSignal);
}

WakePipe::~WakePipe() {
    if (readEnd_ < 0) return;
    handlers_.reset();
    const int writeEnd = g_wakeWriteEnd;
    g_wakeWriteEnd = -1;
    close(writeEnd);
    close(readEnd_);
}

void WakePipe::NudgeFromWorker() { Write(kNudgeByte); }

WakePipe::Wakes WakePipe::Wait(int timeoutMilliseconds) {
    Wakes wakes;
    pollfd watched{readEnd_, POLLIN, 0};
    if (poll(&watched, 1, timeoutMilliseconds) <= 0) return wakes;
    char bytes[64];
    ssize_t got;
    while ((got = read(readEnd_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (IsStopSignal(static_cast<unsigned char>(bytes[i])) && wakes.stopSignal == 0)
                wakes.stopSignal = bytes[i];
            if (bytes[i] == kNudgeByte) wakes.nudged = true;
        }
    }
    return wakes;
}
