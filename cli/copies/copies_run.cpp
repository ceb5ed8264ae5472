// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_run.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "bench/kind_descriptor.h"
#include "cli/copies/copies_parent.h"
#include "cli/copies/copy_child.h"
#include "cli/options/cli_messages.h"
#include "platform/text/error_text.h"
#include "results/categories.h"

namespace {

// Runs one set of copies from the parent's side, with one poll loop over the stop pipe and each
// copy's two pipes. Each pass reads what has come, which can mark a copy ready, pass on its
// messages or reap it, and the copies are released together once all are ready. The loop ends when
// the copies' pipes are closed, and their reports are decoded only if status_ is still kExitDone.
constexpr int kRedrawMilliseconds = 250;

}  // namespace

CopiesOutcome RunCopies(const CliOptions& options, const SettingsChoice& settings, unsigned count,
                        StopSignals& stop) {
    return CopiesParent(options, settings, count, stop).Run();
}

CopiesOutcome CopiesParent::Run() {
    // Counted from before the first start: a run of 10 seconds gets 30.
    runDeadline_ = Clock::now() + std::chrono::seconds(settings_.duration) + kRunMargin;
    if (StartAll()) Watch();
    // Also reached when starting failed, so that copies already started are waited for.
    WaitForAll();
    progress_.Erase();
    if (status_ != kExitDone) return {status_, {}};
    return Collect();
}

void CopiesParent::Watch() {
    for (;;) {
        // Built anew in each pass because pipes close on the way. The stop pipe stays at index 0,
        // where it is looked up below.
        std::vector<pollfd> watched{{stop_.ReadEnd(), POLLIN, 0}};
        for (const Copy& copy : copies_) {
            if (copy.reportFd >= 0) watched.push_back({copy.reportFd, POLLIN, 0});
            if (copy.errorFd >= 0) watched.push_back({copy.errorFd, POLLIN, 0});
        }
        if (watched.size() == 1) return;
        int timeout = MillisecondsUntilDeadline();
        // A negative timeout would make poll wait without limit, so it is replaced rather than
        // passed to min.
        if (showProgress_ && released_)
            timeout = timeout < 0 ? kRedrawMilliseconds : std::min(timeout, kRedrawMilliseconds);
        // An interrupted poll is no failure: the pass goes on, and ReadPipe probes each pipe for
        // itself.
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
            Fail("cannot watch the copies: " + platform::ErrorText(errno));
            return;
        }
        if (watched[0].revents != 0) OnStopSignal();
        for (Copy& copy : copies_) ReadFrom(copy);
        KillPastDeadline();
        // Comes after the reads, so a ready line that has just arrived counts in this pass.
        if (!released_ && !stopping_ && ReadyCount() == copies_.size()) Release();
        if (released_ && !stopping_) DrawProgress();
    }
}

void CopiesParent::OnStopSignal() {
    const int signal = stop_.Take();
    // Once the copies are stopping, a further signal changes neither the message nor the status.
    if (stopping_ || signal == 0) return;
    PrintMessage(std::string("kelvo-cli: ") + DescriptorOf(options_.test).cancelMessage);
    StopAll(kExitSignalled + signal);
}

void CopiesParent::ReadFrom(Copy& copy) {
    ReadPipe(copy.reportFd, copy.report);
    if (!copy.ready) {
        // The ready line counts only when its line break is in; until then the part read so far
        // waits in the report. What follows the line stays there as the start of the result.
        const std::size_t end = copy.report.find('\n');
        if (!copy.report.empty() && copy.report[0] == kCopyReady && end != std::string::npos) {
            copy.ready = true;
            copy.folder = copy.report.substr(1, end - 1);
            copy.report.erase(0, end + 1);
        }
    }
    if (ReadPipe(copy.errorFd, copy.errors)) ForwardMessages(copy.errors);
    if (copy.errorFd < 0 && !copy.errors.empty()) {
        PrintMessage(copy.errors);  // a last line without its line break
        copy.errors.clear();
    }
    if (copy.reportFd < 0 && copy.errorFd < 0 && !copy.ended) Reap(copy);
}

// Appends what the pipe holds; closes it at its end. True when it read anything.
bool CopiesParent::ReadPipe(int& fd, std::string& into) {
    if (fd < 0) return false;
    pollfd probe{fd, POLLIN, 0};
    // Asks without waiting, so that a quiet copy does not hold up the others in the blocking read
    // below.
    if (poll(&probe, 1, 0) <= 0) return false;
    char bytes[4096];
    const ssize_t got = read(fd, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) return false;
    if (got <= 0) {
        close(fd);
        // Takes the pipe out of the next pass's poll list and tells ReadFrom that it has ended.
        fd = -1;
        return true;
    }
    into.append(bytes, static_cast<std::size_t>(got));
    return true;
}

void CopiesParent::ForwardMessages(std::string& pending) {
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        PrintMessage(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
}

// Each text once: every copy that was stopped says so, as do copies that
// fail alike.
void CopiesParent::PrintMessage(const std::string& line) {
    if (line.empty() || !printed_.insert(line).second) return;
    progress_.Erase();
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

std::size_t CopiesParent::ReadyCount() const {
    std::size_t ready = 0;
    for (const Copy& copy : copies_) ready += copy.ready ? 1 : 0;
    return ready;
}

void CopiesParent::DrawProgress() {
    if (!showProgress_) return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - releasedAt_);
    progress_.Draw("Running " + std::to_string(copies_.size()) + " copies of the " +
                       CategoryOf(options_.test).name + " test",
                   static_cast<unsigned>(elapsed.count()), settings_.duration);
}

CopiesOutcome CopiesParent::Collect() {
    CopiesOutcome outcome;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        // One missing result fails the whole run, since totals over fewer copies would be wrong.
        std::optional<CopyResult> result = DecodeCopyResult(options_.test, copies_[i].report);
        if (!result) {
            PrintError("copy " + std::to_string(i + 1) + " sent no result");
            return {kExitFailed, {}};
        }
        outcome.copies.push_back(std::move(*result));
    }
    return outcome;
}
