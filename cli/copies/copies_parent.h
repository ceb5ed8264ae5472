// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli/console/progress_line.h"
#include "cli/console/stop_signals.h"
#include "cli/copies/copies_run.h"
#include "cli/options/cli_options.h"
#include "cli/options/exit_status.h"
#include "settings/change_settings.h"

// The parent's side of one RunCopies call. Its members are defined by job:
// copies_start.cpp (start and release), copies_run.cpp (watch and collect),
// copies_stop.cpp (stop, kill and wait).
class CopiesParent {
public:
    CopiesParent(const CliOptions& options, const SettingsChoice& settings, unsigned count,
                 StopSignals& stop)
        : options_(options), settings_(settings), copies_(count), stop_(stop) {}

    CopiesOutcome Run();

private:
    using Clock = std::chrono::steady_clock;

    // How long a copy has to end once it is asked to stop.
    static constexpr std::chrono::seconds kStopGrace{5};
    // A run's start-up and end, on a machine that is busy with more than this
    // run, beyond the run length itself.
    static constexpr std::chrono::seconds kRunMargin{20};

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

    bool StartAll();
    bool Start(Copy& copy, std::size_t index);
    // Returns in the parent only; the child runs its copy and exits.
    pid_t Fork(int reportWrite, int errorWrite, int& forkError);
    static void CloseCopy(Copy& copy);
    std::string CannotStart(std::size_t index) const;
    bool Fail(const std::string& message);
    void Release();

    void Watch();
    void OnStopSignal();
    void ReadFrom(Copy& copy);
    static bool ReadPipe(int& fd, std::string& into);
    void ForwardMessages(std::string& pending);
    void PrintMessage(const std::string& line);
    std::size_t ReadyCount() const;
    void DrawProgress();
    CopiesOutcome Collect();

    Clock::time_point Deadline() const;
    int MillisecondsUntilDeadline() const;
    void KillPastDeadline();
    std::string CopyName(const Copy& copy) const;
    void Reap(Copy& copy);
    void StopAll(int status);
    void WaitForAll();

    const CliOptions& options_;
    const SettingsChoice& settings_;
    std::vector<Copy> copies_;
    StopSignals& stop_;
    int releaseRead_ = -1;
    int releaseWrite_ = -1;
    bool released_ = false;
    Clock::time_point releasedAt_;
    Clock::time_point runDeadline_;
    Clock::time_point stopDeadline_;
    bool stopping_ = false;
    int status_ = kExitDone;
    std::set<std::string> printed_;
    ProgressLine progress_{stdout};
    const bool showProgress_ = isatty(STDOUT_FILENO) != 0;
};
