// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copy_child.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "cli/console/escaped_failure.h"
#include "cli/console/stop_signals.h"
#include "cli/copies/copy_result.h"
#include "cli/options/cli_messages.h"
#include "cli/options/exit_status.h"
#include "cli/run/single_run.h"
#include "platform/text/error_text.h"
#include "results/current_score_folder.h"

namespace {

// The descriptors a copy keeps: standard error goes to the parent, which
// prints each message once; standard output is not the copy's to write to.
constexpr int kReportFd = 3;
constexpr int kReleaseFd = 4;
constexpr int kHighFd = 10;

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

long long RealtimeMicros() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The child's side of one copy; never returns.
[[noreturn]] void RunCopy(const CliOptions& options, const SettingsChoice& settings) {
    long long startMicros = 0;
    // Called inside the run, once its folder, handlers and page are in place.
    const auto release = [&startMicros] {
        WriteAll(kReportFd, std::string(1, kCopyReady) + CurrentScoreFolder() + "\n");
        StopSignals::UnblockInChild();
        char byte = 0;
        ssize_t got;
        while ((got = read(kReleaseFd, &byte, 1)) < 0 && errno == EINTR) {
        }
        startMicros = RealtimeMicros();
        close(kReleaseFd);
        // The parent closes the barrier without a byte when the run is called off, or dies.
        return got == 1 && byte == kCopyGo;
    };
    // A failure that escapes the run ends here: unwound further, it would
    // run the parent's destructors in this copy.
    const int status = CatchEscapedFailure([&] {
        const SingleRun run = RunOnce(options, settings, {}, release);
        if (run.status == kExitDone)
            WriteAll(kReportFd, EncodeCopyResult({*run.report, run.completion, startMicros}));
        return run.status;
    });
    std::fflush(nullptr);
    _exit(status);
}

}  // namespace

void RunCopyChild(pid_t parent, const CopyPipes& pipes, const CliOptions& options,
                  const SettingsChoice& settings) {
    // Its own process group: a terminal's signals reach the parent, which stops the copies.
    setpgid(0, 0);
    // Above every target first, so no move overwrites a descriptor still to be moved.
    const auto high = [](int fd) { return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, kHighFd); };
    const int null = high(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const int errors = high(pipes.errorWrite), report = high(pipes.reportWrite),
              go = high(pipes.releaseRead);
    if (null < 0 || errors < 0 || report < 0 || go < 0 || dup2(null, STDOUT_FILENO) < 0 ||
        dup2(errors, STDERR_FILENO) < 0 || dup2(report, kReportFd) < 0 || dup2(go, kReleaseFd) < 0)
        _exit(kExitFailed);
    close_range(kReleaseFd + 1, ~0U, 0);
    // Without the parent's death signal a copy could outlive kelvo-cli, so it
    // does not run; a parent already gone before the signal was set is seen here.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) {
        PrintError("a copy cannot follow its parent's end: " + platform::ErrorText(errno));
        _exit(kExitFailed);
    }
    if (getppid() != parent) _exit(kExitFailed);
    RunCopy(options, settings);
}
