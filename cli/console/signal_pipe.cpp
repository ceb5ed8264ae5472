// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "cli/console/stop_signal_list.h"

namespace {

// The handler reaches the pipe through this (lock-free, so safe in a signal
// handler), which is why only one SignalPipe may exist at a time.
std::atomic<int> g_signalWriteEnd{-1};

extern "C" void OnStopSignal(int signal) {
    const int savedErrno = errno;
    SignalPipe::Write(static_cast<char>(signal));
    errno = savedErrno;
}

}  // namespace

SignalPipe::SignalPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    g_signalWriteEnd = ends[1];
    handlers_.emplace(OnStopSignal);
}

SignalPipe::~SignalPipe() {
    if (readEnd_ < 0) return;
    handlers_.reset();
    close(g_signalWriteEnd.exchange(-1));
    close(readEnd_);
}

void SignalPipe::Write(char byte) {
    const int fd = g_signalWriteEnd;
    if (fd >= 0) (void)!write(fd, &byte, 1);
}

std::string SignalPipe::Drain() const {
    std::string drained;
    char bytes[64];
    ssize_t got;
    while ((got = read(readEnd_, bytes, sizeof bytes)) > 0)
        drained.append(bytes, static_cast<std::size_t>(got));
    return drained;
}

void SignalPipe::ForgetInChild() const {
    g_signalWriteEnd = -1;
    for (const int stop : StopSignalList())
        if (handlers_ && handlers_->Handles(stop)) signal(stop, SIG_DFL);
}
