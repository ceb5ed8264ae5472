// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "bench/categories.h"
#include "bench/kind_descriptor.h"
#include "cli/console/progress_line.h"
#include "cli/copies/copy_child.h"
#include "cli/options/cli_messages.h"
#include "cli/run/private_run_folder.h"
#include "platform/error_text.h"

namespace {

constexpr int kRedrawMilliseconds = 250;

using Clock = std::chrono::steady_clock;

// How long a copy has to end once it is asked to stop.
constexpr std::chrono::seconds kStopGrace{5};
// A run's start-up and end, on a machine that is busy with more than this
// run, beyond the run length itself.
constexpr std::chrono::seconds kRunMargin{20};

struct Copy {
    pid_t pid = -1;
    int reportFd = -1;
    int errorFd = -1;
    std::string report;  // the ready line, then the result
    std::string errors;  // a message line not yet complete
    bool ready = false;
    std::string folder;
    bool ended = false;
    bool killed = false;  // by the parent, which has said why
    int waitStatus = 0;
};

class CopiesParent {
public:
    CopiesParent(const CliOptions& options, const SettingsChoice& settings, unsigned count,
                 StopSignals& stop)
        : options_(options), settings_(settings), copies_(count), stop_(stop) {}

    CopiesOutcome Run() {
        runDeadline_ = Clock::now() + std::chrono::seconds(settings_.duration) + kRunMargin;
        if (StartAll()) Watch();
        WaitForAll();
        progress_.Erase();
        if (status_ != kExitDone) return {status_, {}};
        return Collect();
    }

private:
    bool StartAll() {
        int release[2];
        if (pipe2(release, O_CLOEXEC) != 0) return Fail("cannot set up the copies' barrier");
        releaseRead_ = release[0];
        releaseWrite_ = release[1];
        for (std::size_t i = 0; i < copies_.size(); ++i)
            if (!Start(copies_[i], i)) return false;
        close(releaseRead_);
        releaseRead_ = -1;
        return true;
    }

    bool Start(Copy& copy, std::size_t index) {
        int report[2], errors[2];
        if (pipe2(report, O_CLOEXEC) != 0)
            return Fail(CannotStart(index) + ": " + platform::ErrorText(errno));
        if (pipe2(errors, O_CLOEXEC) != 0) {
            const int error = errno;
            close(report[0]);
            close(report[1]);
            return Fail(CannotStart(index) + ": " + platform::ErrorText(error));
        }
        std::fflush(nullptr);
        const pid_t parent = getpid();
        pid_t pid;
        int forkError = 0;
        {
            StopSignals::Blocked blocked;
            pid = fork();
            forkError = errno;
            if (pid == 0) {
                stop_.ForgetInChild();
                RunCopyChild(parent, {report[1], errors[1], releaseRead_}, options_, settings_);
            }
        }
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

    std::string CannotStart(std::size_t index) const {
        return "cannot start copy " + std::to_string(index + 1) + " of " +
               std::to_string(copies_.size());
    }

    bool Fail(const std::string& message) {
        PrintMessage("kelvo-cli: " + message);
        StopAll(kExitFailed);
        return false;
    }

    void Watch() {
        for (;;) {
            std::vector<pollfd> watched{{stop_.ReadEnd(), POLLIN, 0}};
            for (const Copy& copy : copies_) {
                if (copy.reportFd >= 0) watched.push_back({copy.reportFd, POLLIN, 0});
                if (copy.errorFd >= 0) watched.push_back({copy.errorFd, POLLIN, 0});
            }
            if (watched.size() == 1) return;
            int timeout = MillisecondsUntilDeadline();
            if (showProgress_ && released_)
                timeout =
                    timeout < 0 ? kRedrawMilliseconds : std::min(timeout, kRedrawMilliseconds);
            if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
                Fail("cannot watch the copies: " + platform::ErrorText(errno));
                return;
            }
            if (watched[0].revents != 0) OnStopSignal();
            for (Copy& copy : copies_) ReadFrom(copy);
            KillPastDeadline();
            if (!released_ && !stopping_ && ReadyCount() == copies_.size()) Release();
            if (released_ && !stopping_) DrawProgress();
        }
    }

    void OnStopSignal() {
        const int signal = stop_.Take();
        if (stopping_ || signal == 0) return;
        PrintMessage(std::string("kelvo-cli: ") + DescriptorOf(options_.test).cancelMessage);
        StopAll(kExitSignalled + signal);
    }

    Clock::time_point Deadline() const { return stopping_ ? stopDeadline_ : runDeadline_; }

    // No timeout once every copy still there has been killed: only its end is left to wait for.
    int MillisecondsUntilDeadline() const {
        const bool waitingForAnswer =
            std::any_of(copies_.begin(), copies_.end(),
                        [](const Copy& c) { return c.pid > 0 && !c.ended && !c.killed; });
        if (!waitingForAnswer) return -1;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline() - Clock::now());
        // Rounded up, so the loop does not wake just before the deadline and spin.
        return static_cast<int>(std::max<long long>(0, left.count() + 1));
    }

    // A copy that has not answered in time, stopped (SIGSTOP) or held by a
    // debugger, would keep the call waiting for ever: it is killed and named.
    void KillPastDeadline() {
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

    std::string CopyName(const Copy& copy) const {
        return "copy " + std::to_string(&copy - copies_.data() + 1) + " of " +
               std::to_string(copies_.size());
    }

    void ReadFrom(Copy& copy) {
        ReadPipe(copy.reportFd, copy.report);
        if (!copy.ready) {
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
    static bool ReadPipe(int& fd, std::string& into) {
        if (fd < 0) return false;
        pollfd probe{fd, POLLIN, 0};
        if (poll(&probe, 1, 0) <= 0) return false;
        char bytes[4096];
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) return false;
        if (got <= 0) {
            close(fd);
            fd = -1;
            return true;
        }
        into.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    void ForwardMessages(std::string& pending) {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            PrintMessage(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }

    // Each text once: every copy that was stopped says so, as do copies that
    // fail alike.
    void PrintMessage(const std::string& line) {
        if (line.empty() || !printed_.insert(line).second) return;
        progress_.Erase();
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

    void Reap(Copy& copy) {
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

    void Release() {
        const std::string go(copies_.size(), kCopyGo);
        // One write, so every copy waiting on the barrier wakes at once.
        if (write(releaseWrite_, go.data(), go.size()) != static_cast<ssize_t>(go.size())) {
            Fail("cannot release the copies");
            return;
        }
        close(releaseWrite_);
        releaseWrite_ = -1;
        released_ = true;
        releasedAt_ = std::chrono::steady_clock::now();
    }

    void StopAll(int status) {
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

    void WaitForAll() {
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

    std::size_t ReadyCount() const {
        std::size_t ready = 0;
        for (const Copy& copy : copies_) ready += copy.ready ? 1 : 0;
        return ready;
    }

    void DrawProgress() {
        if (!showProgress_) return;
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - releasedAt_);
        progress_.Draw("Running " + std::to_string(copies_.size()) + " copies of the " +
                           CategoryOf(options_.test).name + " test",
                       static_cast<unsigned>(elapsed.count()), settings_.duration);
    }

    CopiesOutcome Collect() {
        CopiesOutcome outcome;
        for (std::size_t i = 0; i < copies_.size(); ++i) {
            std::optional<CopyResult> result = DecodeCopyResult(options_.test, copies_[i].report);
            if (!result) {
                PrintError("copy " + std::to_string(i + 1) + " sent no result");
                return {kExitFailed, {}};
            }
            outcome.copies.push_back(std::move(*result));
        }
        return outcome;
    }

    static void CloseCopy(Copy& copy) {
        if (copy.reportFd >= 0) close(copy.reportFd);
        if (copy.errorFd >= 0) close(copy.errorFd);
        copy.reportFd = copy.errorFd = -1;
    }

    const CliOptions& options_;
    const SettingsChoice& settings_;
    std::vector<Copy> copies_;
    StopSignals& stop_;
    int releaseRead_ = -1;
    int releaseWrite_ = -1;
    bool released_ = false;
    std::chrono::steady_clock::time_point releasedAt_;
    Clock::time_point runDeadline_;
    Clock::time_point stopDeadline_;
    bool stopping_ = false;
    int status_ = kExitDone;
    std::set<std::string> printed_;
    ProgressLine progress_{stdout};
    const bool showProgress_ = isatty(STDOUT_FILENO) != 0;
};

}  // namespace

CopiesOutcome RunCopies(const CliOptions& options, const SettingsChoice& settings, unsigned count,
                        StopSignals& stop) {
    return CopiesParent(options, settings, count, stop).Run();
}
