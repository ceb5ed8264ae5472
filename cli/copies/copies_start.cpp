// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/copies/copies_parent.h"
#include "cli/copies/copy_child.h"
#include "platform/text/error_text.h"

// Sets up the copies' processes and lets them go together. StartAll makes one barrier pipe, then
// Start gives each copy a report pipe and an error pipe, and Fork turns it into a child that waits
// on the barrier until Release writes to it. A failure goes through Fail, which prints the reason
// and has StopAll end the copies already started.
bool CopiesParent::StartAll() {
    int release[2];
    if (pipe2(release, O_CLOEXEC) != 0) return Fail("cannot set up the copies' barrier");
    releaseRead_ = release[0];
    releaseWrite_ = release[1];
    for (std::size_t i = 0; i < copies_.size(); ++i)
        if (!Start(copies_[i], i)) return false;
    // Closed only after the last fork, since each child takes its read end from here; a failed
    // start leaves it for WaitForAll to close.
    close(releaseRead_);
    releaseRead_ = -1;
    return true;
}

bool CopiesParent::Start(Copy& copy, std::size_t index) {
    int report[2], errors[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return Fail(CannotStart(index) + ": " + platform::ErrorText(errno));
    if (pipe2(errors, O_CLOEXEC) != 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return Fail(CannotStart(index) + ": " + platform::ErrorText(error));
    }
    int forkError = 0;
    const pid_t pid = Fork(report[1], errors[1], forkError);
    // The child holds its own write ends; with the parent's still open, reading the pipes would
    // never come to an end of file.
    close(report[1]);
    close(errors[1]);
    copy.reportFd = report[0];
    copy.errorFd = errors[0];
    if (pid < 0) {
        CloseCopy(copy);
        copy.ended = true;
        return Fail(CannotStart(index) + ": " + platform::ErrorText(forkError));
    }
    setpgid(pid, pid);
    copy.pid = pid;
    return true;
}

pid_t CopiesParent::Fork(int reportWrite, int errorWrite, int& forkError) {
    // Output still buffered here would be copied into the child and written a second time by its
    // own flush.
    std::fflush(nullptr);
    const pid_t parent = getpid();
    StopSignals::Blocked blocked;
    const pid_t pid = fork();
    forkError = errno;
    if (pid == 0) {
        stop_.ForgetInChild();
        RunCopyChild(parent, {reportWrite, errorWrite, releaseRead_}, options_, settings_);
    }
    return pid;
}

void CopiesParent::CloseCopy(Copy& copy) {
    if (copy.reportFd >= 0) close(copy.reportFd);
    if (copy.errorFd >= 0) close(copy.errorFd);
    copy.reportFd = copy.errorFd = -1;
}

std::string CopiesParent::CannotStart(std::size_t index) const {
    return "cannot start " + CopyName(copies_[index]);
}

bool CopiesParent::Fail(const std::string& message) {
    PrintMessage("kelvo-cli: " + message);
    StopAll(kExitFailed);
    return false;
}

void CopiesParent::Release() {
    // One byte for each copy: three copies give GGG.
    const std::string go(copies_.size(), kCopyGo);
    // One write, so every copy waiting on the barrier wakes at once.
    if (write(releaseWrite_, go.data(), go.size()) != static_cast<ssize_t>(go.size())) {
        Fail("cannot release the copies");
        return;
    }
    close(releaseWrite_);
    releaseWrite_ = -1;
    released_ = true;
    releasedAt_ = Clock::now();
}
