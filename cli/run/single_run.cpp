// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/single_run.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>

#include "bench/kind_descriptor.h"
#include "benchmark_page/benchmark_page.h"
#include "cli/console/console_view.h"
#include "cli/options/cli_messages.h"
#include "cli/options/exit_status.h"
#include "cli/report/utf8_text.h"
#include "cli/run/private_run_folder.h"
#include "cli/run/run_loop.h"
#include "platform/threads/worker_requests.h"
#include "results/categories.h"
#include "results/comparison.h"
#include "results/current_score_folder.h"

namespace {

// The front end's side of the workers' request channel, for the length of one run.
class WorkerChannel {
public:
    WorkerChannel(ConsoleView& view, WakePipe& wake) {
        platform::WorkerRequests().SetAnswerer(&view);
        platform::WorkerRequests().SetNudge([&wake] { wake.NudgeFromWorker(); });
    }
    ~WorkerChannel() {
        platform::WorkerRequests().SetNudge(nullptr);
        platform::WorkerRequests().SetAnswerer(nullptr);
    }
    WorkerChannel(const WorkerChannel&) = delete;
    WorkerChannel& operator=(const WorkerChannel&) = delete;
};

SingleRun Failed(int status) { return {status, std::nullopt, {}}; }

// The report of a completed run, from the outcome the page handed over.
SingleRun Reported(const CliOptions& options, const ConsoleView& view, std::time_t started,
                   const TimelineSampler& sampler) {
    const std::optional<RunOutcome>& outcome = view.Outcome();
    const Category& category = CategoryOf(options.test);
    if (!outcome || !outcome->measured || !outcome->keepError.empty()) {
        PrintError(PrintableText("the result could not be kept: " + CurrentScorePath(category) +
                                 " cannot be written"));
        return Failed(kExitFailed);
    }
    RunReport report;
    report.test = options.test;
    report.record = {outcome->score, outcome->description, outcome->rates};
    report.resultLine = outcome->resultLine;
    report.seconds = options.seconds;
    report.startTime = started;
    if (options.compare) report.comparison = CompareWithDatabase(category, 0);
    report.conditions = outcome->conditions;
    report.notes = outcome->notes;
    report.preciseScore = outcome->preciseScore;
    report.timeline = sampler.Timeline();
    if (report.timeline->fall) report.notes.push_back(RateFallNote(*report.timeline->fall));
    return {kExitDone, std::move(report), outcome->completion};
}

}  // namespace

SingleRun RunOnce(const CliOptions& options, const SettingsChoice& settings,
                  const std::string& progressLabel, const std::function<bool()>& release) {
    // The stop signals are caught first and let go last, so that one cannot
    // end the process while the private folder exists.
    WakePipe wake;
    if (!wake.IsOpen()) {
        PrintError("cannot set up the run loop");
        return Failed(kExitFailed);
    }
    PrivateRunFolder runFolder;
    if (!runFolder.IsOpen()) {
        PrintError(PrintableText(runFolder.Error()));
        return Failed(kExitFailed);
    }
    TimerSchedule timers;
    ProgressLine progressLine(stdout);
    ConsoleView view(timers, isatty(STDOUT_FILENO) ? &progressLine : nullptr, stderr);
    view.SetStatusPrefix(progressLabel);
    WorkerChannel channel(view, wake);
    BenchmarkPageLogic::Services services;
    services.describeSystem = [&options] { return DescribeThisSystemFor(options.test); };
    BenchmarkPageLogic logic(view, services);
    logic.InitDialog();
    ApplySettingsOutcome(settings, view);
    // Called off before it started: by the parent's stop, as a SIGTERM would.
    if (release && !release()) return Failed(kExitSignalled + SIGTERM);

    const std::unique_ptr<ProgressSource> progress = WorkerProgressOf(options.test);
    TimelineSampler sampler(*progress, options.test, options.seconds);
    const std::time_t started = std::time(nullptr);
    const RunEnd end = RunTest(logic, options.test, view, timers, wake, &sampler);
    // Waits for the workers: after a cancel the hard-disk worker removes its file first.
    logic.Shutdown();
    if (end.stopSignal != 0) return Failed(kExitSignalled + end.stopSignal);
    if (end.refused || view.WorkerReportedError()) return Failed(kExitFailed);
    return Reported(options, view, started, sampler);
}
