/*
 * Carries one command line through to an exit status. RunCli answers version, help and partition
 * requests itself and hands a test to RunBenchmark, which checks what the run needs before
 * starting it, then drives the page logic through a console view and a run loop. A run that ends
 * without a cancel or a worker error goes to FinishRun, which reads the kept record back, prints
 * the report and saves a file if asked. The objects of a run are locals that refer to one another,
 * so their order of declaration is part of the design. Results go to standard output, complaints
 * to standard error.
 */
#include "cli/cli_program.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "bench/benchmark_page.h"
#include "bench/run_state.h"
#include "cli/cli_arguments.h"
#include "cli/console_view.h"
#include "cli/partition_list.h"
#include "cli/private_run_folder.h"
#include "cli/run_loop.h"
#include "cli/run_report.h"
#include "kelvo_version.h"
#include "platform/display_check.h"
#include "platform/program_folder.h"
#include "platform/worker_requests.h"
#include "results/categories.h"
#include "results/comparison.h"
#include "results/current_score_folder.h"
#include "results/results_file_name.h"
#include "results/score_files.h"
#include "settings/change_settings.h"

namespace {

// The settings dialog's advice on short runs.
constexpr char kShortRunWarning[] =
    "Results obtained in less than 30 seconds\nshould be informally-only.\nYou are advised not "
    "to save them.";

void PrintError(const std::string& message) {
    std::fprintf(stderr, "kelvo-cli: %s\n", message.c_str());
}

// The usage goes to standard error here, so that redirected output stays free of it; asked for
// with --help, it goes to standard output.
int BadArguments(const std::string& message) {
    PrintError(message);
    std::fputs(UsageText().c_str(), stderr);
    return kExitBadArguments;
}

int ListPartitions() {
    for (const std::string& entry : OfferedPartitionEntries()) std::printf("%s\n", entry.c_str());
    return kExitDone;
}

// The front end's side of the workers' request channel, for the length of one run.
class WorkerChannel {
public:
    // The channel keeps a pointer to the view and a reference to the wake pipe, so both must
    // outlive this object.
    WorkerChannel(ConsoleView& view, WakePipe& wake) {
        platform::WorkerRequests().SetAnswerer(&view);
        platform::WorkerRequests().SetNudge([&wake] { wake.NudgeFromWorker(); });
    }
    ~WorkerChannel() {
        // Unhooks both in the reverse order of the constructor, before the view and the pipe they
        // lead to are destroyed.
        platform::WorkerRequests().SetNudge(nullptr);
        platform::WorkerRequests().SetAnswerer(nullptr);
    }
    WorkerChannel(const WorkerChannel&) = delete;
    WorkerChannel& operator=(const WorkerChannel&) = delete;
};

// Writes the results file and reads it back: the writer itself reports nothing.
bool SaveResults(const std::string& path, const Category& category, const ScoreRecord& record) {
    WriteResultsFile(path, category, record.score, record.description, record.counts);
    // A file that cannot be read back as this category's results counts as not saved.
    return ReadResultsFile(path, category.name).status == ResultsFileStatus::Ok;
}

int Report(const CliOptions& options, const RunReport& report) {
    const std::string text = options.json ? JsonReport(report) : TextReport(report);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return kExitDone;
}

int FinishRun(const CliOptions& options, const ConsoleView& view, std::time_t started) {
    const Category& category = CategoryOf(options.test);
    const std::optional<ScoreRecord> record = ReadCurrentRecord(category);
    // The score reaches this function through the record kept on disk, so a missing record means
    // there is nothing to report.
    if (!record) {
        PrintError("the result could not be kept: " + CurrentScorePath(category) +
                   " cannot be written");
        return kExitFailed;
    }
    RunReport report;
    report.test = options.test;
    report.record = *record;
    report.resultLine = view.LastLine(TestKindOf(options.test).resultList);
    report.seconds = g_secondsPerBenchmark;
    report.startTime = started;
    if (options.compare) report.comparison = CompareWithDatabase(category, 0);

    // Left out with --json, where standard output should hold the JSON object alone.
    if (!options.json && view.Information()) std::printf("%s\n", view.Information()->c_str());
    int status = Report(options, report);
    if (options.saveFile) {
        const std::string path = ResultsFilePath(*options.saveFile);
        // The report is already printed by now; a failed save changes only the exit status.
        if (!SaveResults(path, category, report.record)) {
            PrintError("cannot write the results file " + path);
            status = kExitFailed;
        }
    }
    return status;
}

int RunBenchmark(const CliOptions& options) {
    if (options.test == TestKind::Card2D && !platform::CanOpenDisplay()) {
        PrintError(
            "the 2d test draws in a window and needs a graphical display, but none can be opened "
            "(is DISPLAY set? on a headless machine, run it under xvfb-run)");
        return kExitFailed;
    }
    // The settings as the dialog's OK would store them: the partition by its entry.
    SettingsChoice settings{g_secondsPerBenchmark, {}};
    // Without --seconds the duration stays at the current global setting.
    if (options.seconds) settings.duration = *options.seconds;
    if (options.partition) {
        const std::optional<std::string> entry = OfferedPartitionEntry(*options.partition);
        if (!entry)
            return BadArguments(
                std::string("partition ") + *options.partition +
                ": is not offered here; 'kelvo-cli partitions' lists those that are");
        settings.partition = *entry;
    }
    // 29 seconds brings the warning, 30 does not. The run goes ahead either way.
    if (settings.duration < 30) PrintError(kShortRunWarning);

    // Declared before the other objects of the run and so destroyed after them; it is still there
    // when FinishRun reads the record.
    PrivateRunFolder runFolder;
    if (!runFolder.IsOpen()) {
        PrintError(runFolder.Error());
        return kExitFailed;
    }
    WakePipe wake;
    if (!wake.IsOpen()) {
        PrintError("cannot set up the run loop");
        return kExitFailed;
    }
    TimerSchedule timers;
    ProgressLine progressLine(stdout);
    // The progress line is drawn only on a terminal; with output sent to a file or pipe the view
    // gets none.
    ConsoleView view(timers, isatty(STDOUT_FILENO) ? &progressLine : nullptr, stderr);
    // Must come after view and wake, so that it is destroyed, and the workers unhooked, before
    // either of them.
    WorkerChannel channel(view, wake);
    BenchmarkPageLogic logic(view);
    logic.InitDialog();
    ApplySettingsOutcome(settings, view);

    const std::time_t started = std::time(nullptr);
    const RunEnd end = RunTest(logic, options.test, view, timers, wake);
    // Waits for the workers: after a cancel the hard-disk worker removes its file first.
    logic.Shutdown();
    // Tested first: a cancelled run gives the cancel status even if a worker also reported an
    // error, and nothing is reported or saved.
    if (end == RunEnd::Cancelled) return kExitCancelled;
    if (view.WorkerReportedError()) return kExitFailed;
    return FinishRun(options, view, started);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments) {
    const ParsedArguments parsed = ParseArguments(arguments);
    // Missing options are the sign of a refused command line; the error text is used only then.
    if (!parsed.options) return BadArguments(parsed.error);
    const CliOptions& options = *parsed.options;
    switch (options.command) {
        case CliCommand::Version:
            std::printf("%s %s\n", KELVO_PRODUCT_NAME, KELVO_VERSION);
            return kExitDone;
        case CliCommand::Help:
            std::fputs(UsageText().c_str(), stdout);
            return kExitDone;
        case CliCommand::Partitions:
            return ListPartitions();
        case CliCommand::Run:
            break;
    }
    return RunBenchmark(options);
}
