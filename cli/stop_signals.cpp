// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler can reach the pipe only through a global; at -1 it writes nothing.
std::atomic<int> g_stopWriteEnd{-1};

struct OldAction {
    bool replaced = false;
    struct sigaction action {};
};
OldAction g_oldActions[std::size(kStopSignals)];

extern "C" void OnStop(int signal) {
    // A handler may interrupt code that is about to read errno, and write can change it.
    const int savedErrno = errno;
    const int fd = g_stopWriteEnd;
    const char byte = static_cast<char>(signal);
    // The pipe does not block, so when it is full the byte is dropped instead of hanging the
    // handler.
    if (fd >= 0) (void)!write(fd, &byte, 1);
    errno = savedErrno;
}

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    // Set before any handler goes in, so that the first signal already finds the pipe.
    g_stopWriteEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored from the start (nohup, a script's &) stays ignored.
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        OldAction& old = g_oldActions[i];
        sigaction(kStopSignals[i], nullptr, &old.action);
        old.replaced = old.action.sa_handler != SIG_IGN;
        if (old.replaced) sigaction(kStopSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    if (readEnd_ < 0) return;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        if (g_oldActions[i].replaced) sigaction(kStopSignals[i], &g_oldActions[i].action, nullptr);
    // The old actions are back by now, and the exchange clears the global before the close, so the
    // handler never sees a closed descriptor.
    close(g_stopWriteEnd.exchange(-1));
    close(readEnd_);
}

int StopSignals::Take() {
    char bytes[16];
    ssize_t got;
    // Empties the pipe without waiting, yet keeps the first signal, in later calls too.
    while ((got = read(readEnd_, bytes, sizeof bytes)) > 0)
        if (first_ == 0) first_ = bytes[0];
    return first_;
}

StopSignals::Blocked::Blocked() {
    const sigset_t set = StopSet();
    sigprocmask(SIG_BLOCK, &set, &old_);
}

StopSignals::Blocked::~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

void StopSignals::ForgetInChild() {
    // A forked child shares the parent's pipe: cleared first, or a signal to the child would read
    // as one to the parent.
    g_stopWriteEnd = -1;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        if (g_oldActions[i].replaced) signal(kStopSignals[i], SIG_DFL);
    // Must follow the loop, which may just have set SIGHUP to its default.
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
}

void StopSignals::UnblockInChild() {
    // A stop signal held back until now is delivered here, under the actions the child has by
    // then.
    const sigset_t set = StopSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
