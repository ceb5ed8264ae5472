// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> g_stopWriteEnd{-1};

extern "C" void OnStop(int signal) {
    const int savedErrno = errno;
    const int fd = g_stopWriteEnd;
    const char byte = static_cast<char>(signal);
    if (fd >= 0) (void)!write(fd, &byte, 1);
    errno = savedErrno;
}

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : StopSignalList()) sigaddset(&set, signal);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    g_stopWriteEnd = ends[1];
    handlers_.emplace(OnStop);
}

StopSignals::~StopSignals() {
    if (readEnd_ < 0) return;
    handlers_.reset();
    close(g_stopWriteEnd.exchange(-1));
    close(readEnd_);
}

int StopSignals::Take() {
    char bytes[16];
    ssize_t got;
    while ((got = read(readEnd_, bytes, sizeof bytes)) > 0)
        if (first_ == 0) first_ = bytes[0];
    return first_;
}

StopSignals::Blocked::Blocked() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_BLOCK, &set, &old_);
}

StopSignals::Blocked::~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

void StopSignals::ForgetInChild() const {
    g_stopWriteEnd = -1;
    for (const int stop : StopSignalList())
        if (handlers_ && handlers_->Handles(stop)) signal(stop, SIG_DFL);
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

void StopSignals::UnblockInChild() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
