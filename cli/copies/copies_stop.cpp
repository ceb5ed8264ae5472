// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "bench/kind_descriptor.h"
#include "cli/copies/copies_parent.h"
#include "cli/run/private_run_folder.h"

CopiesParent::Clock::time_point CopiesParent::Deadline() const {
    return stopping_ ? stopDeadline_ : runDeadline_;
}

// No timeout once every copy still there has been killed: only its end is left to wait for.
int CopiesParent::MillisecondsUntilDeadline() const {
    const bool waitingForAnswer = std::any_of(copies_.begin(), copies_.end(), [](const Copy& c) {
        return c.pid > 0 && !c.ended && !c.killed;
    });
    if (!waitingForAnswer) return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline() - Clock::now());
    // Rounded up, so the loop does not wake just before the deadline and spin.
    return static_cast<int>(std::max<long long>(0, left.count() + 1));
}

// A copy that has not answered in time, stopped (SIGSTOP) or held by a
// debugger, would keep the call waiting for ever: it is killed and named.
void CopiesParent::KillPastDeadline() {
    if (Clock::now() < Deadline()) return;
    const std::string why =
        stopping_ ? " did not stop within " + std::to_string(kStopGrace.count()) + " seconds"
                  : " did not end within " +
                        std::to_string(settings_.duration + kRunMargin.count()) + " seconds";
    bool killedOne = false;
    for (Copy& copy : copies_) {
        if (copy.pid <= 0 || copy.ended || copy.killed) continue;
        PrintMessage("kelvo-cli: " + CopyName(copy) + why + ", so it was killed");
        kill(copy.pid, SIGKILL);
        copy.killed = killedOne = true;
    }
    if (killedOne) StopAll(kExitFailed);
}

std::string CopiesParent::CopyName(const Copy& copy) const {
    return "copy " + std::to_string(&copy - copies_.data() + 1) + " of " +
           std::to_string(copies_.size());
}

void CopiesParent::Reap(Copy& copy) {
    while (waitpid(copy.pid, &copy.waitStatus, 0) < 0 && errno == EINTR) {
    }
    copy.ended = true;
    const bool exited = WIFEXITED(copy.waitStatus);
    const int code = exited ? WEXITSTATUS(copy.waitStatus) : kExitFailed;
    if (!exited) {
        // A killed copy could not tidy up after itself.
        if (!copy.folder.empty()) PrivateRunFolder::Remove(copy.folder);
        if (!stopping_)
            PrintMessage("kelvo-cli: " + CopyName(copy) +
                         " was killed: " + strsignal(WTERMSIG(copy.waitStatus)));
    }
    if (code == kExitDone || stopping_) return;
    // A copy stopped by a signal of its own stops the run as that signal would.
    if (code > kExitSignalled) {
        StopAll(code);
        return;
    }
    PrintMessage("kelvo-cli: " + CopyName(copy) + " failed, so every copy was stopped");
    StopAll(kExitFailed);
}

void CopiesParent::StopAll(int status) {
    if (stopping_) return;
    stopping_ = true;
    status_ = status;
    stopDeadline_ = Clock::now() + kStopGrace;
    printed_.insert(std::string("kelvo-cli: ") + DescriptorOf(options_.test).cancelMessage);
    if (releaseWrite_ >= 0) close(releaseWrite_);  // the copies waiting on the barrier end
    releaseWrite_ = -1;
    for (const Copy& copy : copies_) {
        if (copy.pid <= 0 || copy.ended) continue;
        kill(copy.pid, SIGTERM);
        // A stopped copy goes on, to find the request waiting for it.
        kill(copy.pid, SIGCONT);
    }
}

void CopiesParent::WaitForAll() {
    if (releaseRead_ >= 0) close(releaseRead_);
    releaseRead_ = -1;
    for (Copy& copy : copies_) {
        if (copy.pid <= 0 || copy.ended) continue;
        // Reads the rest of the pipes, so a copy never blocks on a full one.
        while (copy.reportFd >= 0 || copy.errorFd >= 0) {
            pollfd both[2] = {{copy.reportFd, POLLIN, 0}, {copy.errorFd, POLLIN, 0}};
            poll(both, 2, MillisecondsUntilDeadline());
            ReadFrom(copy);
            KillPastDeadline();
        }
        if (!copy.ended) Reap(copy);
    }
}
