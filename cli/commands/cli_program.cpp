// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/cli_program.h"

#include "bench/kind_descriptor.h"
#include "bench/run_length.h"
#include "cli/commands/compare_command.h"
#include "cli/commands/database_commands.h"
#include "cli/commands/partition_list.h"
#include "cli/commands/report_writer.h"
#include "cli/commands/run_all.h"
#include "cli/commands/run_inputs.h"
#include "cli/console/standard_output.h"
#include "cli/copies/copies_program.h"
#include "cli/options/cli_arguments.h"
#include "cli/options/copies_count.h"
#include "cli/options/usage_text.h"
#include "cli/report/picture_file.h"
#include "cli/report/run_report.h"
#include "cli/report/timeline_plot.h"
#include "cli/report/utf8_text.h"
#include "cli/run/openmetrics_text.h"
#include "cli/run/run_series.h"
#include "platform/display/display_check.h"
#include "platform/files/replace_file.h"
#include "platform/folders/data_folder.h"
#include "platform/folders/program_folder.h"
#include "platform/text/version_text.h"
#include "results/categories.h"
#include "results/results_file_name.h"
#include "results/score_files.h"
#include "settings/change_settings.h"

namespace {

// A mount point's name may hold anything, terminal escapes included. Nothing
// to list is a failure in words; so is a missing drive C, said beside the list.
int ListPartitions() {
    const std::vector<std::string> entries = OfferedPartitionEntries();
    if (entries.empty()) {
        PrintError(CurrentNoPartitionText());
        return kExitFailed;
    }
    for (const std::string& entry : entries) WriteStandardOutput(PrintableText(entry) + "\n");
    if (entries.front().rfind("C:", 0) != 0)
        PrintError("drive C: is not offered: " + CurrentHomeFolderFinding());
    return kExitDone;
}

// Writes the results file; false, after saying why, when it was not written.
bool SaveResults(const std::string& name, const Category& category, const ScoreRecord& record) {
    const std::optional<std::string> path = ResultsFilePath(name);
    if (!path) {
        PrintError("cannot write the results file " + PrintableText(name) + ": " +
                   kResultsNameIsFolder);
        return false;
    }
    const std::string error =
        WriteResultsFile(*path, category, record.score, record.description, record.counts);
    if (!error.empty())
        PrintError(PrintableText("cannot write the results file " + *path + ": " + error));
    return error.empty();
}

// A place the run's results could never be written to (a folder, a pipe, a
// device, another user's link, a missing or read-only folder, a file the run
// reads) is refused before the run, not after the user waited for it.
bool WritablePlace(const std::string& what, const std::string& path) {
    std::string error = platform::ReplaceProblem(path, platform::LinkRule::OwnOnly);
    if (error.empty()) error = RunInputAt(path);
    if (error.empty()) return true;
    PrintError(PrintableText("cannot write the " + what + " " + path + ": " + error));
    return false;
}

bool OutputFilesWritable(const CliOptions& options) {
    if (options.saveFile) {
        const std::optional<std::string> path = ResultsFilePath(*options.saveFile);
        if (!path) {
            PrintError("cannot write the results file " + PrintableText(*options.saveFile) + ": " +
                       kResultsNameIsFolder);
            return false;
        }
        if (!WritablePlace("results file", *path)) return false;
    }
    if (options.plotFile && !WritablePlace("picture", *options.plotFile)) return false;
    return !options.openMetricsFile || WritablePlace("metrics file", *options.openMetricsFile);
}

int Report(const SeriesWriter& writer, const RunSeries& series) {
    WriteStandardOutput(writer.Series(series));
    FlushStandardOutput();
    return kExitDone;
}

// The settings as the dialog's OK would store them: the partition by its entry.
std::optional<SettingsChoice> ChosenSettings(const CliOptions& options, std::string& error) {
    SettingsChoice settings{options.seconds, {}};
    // all's hard-disk run takes a named partition as the hdd test does.
    const bool allNamesOne = options.command == CliCommand::All && options.partition;
    if (!IsKind(options.test, &KindDescriptor::usesPartition) && !allNamesOne) return settings;
    // A plain run takes drive C, as the window program's start-up does: it
    // must be offered just as a named one must.
    const char letter = options.partition.value_or('C');
    const std::optional<std::string> entry = OfferedPartitionEntry(letter);
    if (!entry && !options.partition) {
        error = OfferedPartitionEntries().empty()
                    ? CurrentNoPartitionText()
                    : "the hdd test runs in the home folder unless --partition names another "
                      "partition, and " +
                          CurrentHomeFolderFinding() +
                          "; 'kelvo-cli partitions' lists the partitions offered";
        return std::nullopt;
    }
    if (!entry) {
        error = std::string("partition ") + letter +
                ": is not offered here; 'kelvo-cli partitions' lists those that are";
        return std::nullopt;
    }
    if (options.partition) settings.partition = *entry;
    return settings;
}

constexpr char kNoDisplay[] =
    "the 2d test draws in a window and needs a graphical display, but none can be opened "
    "(is DISPLAY set? on a headless machine, run it under xvfb-run)";

// Runs the test of the options and reports it; a series of runs is saved and
// compared by its median run, and joins `measured`.
int RunAndReport(const CliOptions& options, const SettingsChoice& settings,
                 const SeriesWriter& writer, std::vector<RunSeries>& measured,
                 std::vector<AllTestsRow>* rows = nullptr) {
    RunSeries series = RunRepeatedly(options, settings, writer.ShowsEachRun());
    if (series.status != kExitDone) return series.status;
    const SingleRun& run = series.MedianRun();
    // The file first: a reader that has gone away must not cost the user the results file.
    int status = kExitDone;
    if (options.saveFile &&
        !SaveResults(*options.saveFile, CategoryOf(options.test), run.report->record))
        status = kExitFailed;
    if (options.plotFile) {
        const std::string error = WritePicture(*options.plotFile, TimelineSvg(*run.report));
        if (!error.empty()) {
            PrintError(error);
            status = kExitFailed;
        }
    }
    if (rows) rows->push_back(AllTestsRowOf(options.test, series));
    measured.push_back(std::move(series));
    const int reported = Report(writer, measured.back());
    return status != kExitDone ? status : reported;
}

// One metrics file for the whole call, written once every test has run.
bool WriteMetrics(const CliOptions& options, const std::vector<RunSeries>& measured) {
    if (!options.openMetricsFile) return true;
    const std::string error =
        WriteOpenMetricsFile(*options.openMetricsFile, OpenMetricsText(measured));
    if (error.empty()) return true;
    PrintError(
        PrintableText("cannot write the metrics file " + *options.openMetricsFile + ": " + error));
    return false;
}

// A partition the user named and cannot have is a usage error; drive C, taken
// without being named, is a failure of this system, said in its words.
int RefusedSettings(const CliOptions& options, const std::string& error) {
    if (options.partition) return RefuseArguments(error);
    PrintError(error);
    return kExitFailed;
}

// The settings of a call that can run: its output files can be written, and a
// short run has been warned of. Nothing, its exit status in `status`, else.
std::optional<SettingsChoice> SettingsToRun(const CliOptions& options, int& status) {
    std::string error;
    std::optional<SettingsChoice> settings = ChosenSettings(options, error);
    if (!settings) {
        status = RefusedSettings(options, error);
        return std::nullopt;
    }
    if (!OutputFilesWritable(options)) {
        status = kExitFailed;
        return std::nullopt;
    }
    if (IsInformalRunLength(settings->duration)) PrintError(kShortRunWarning);
    return settings;
}

int RunBenchmark(const CliOptions& options, const ReportWriter& writer) {
    if (IsKind(options.test, &KindDescriptor::drawsInWindow) && !platform::CanOpenDisplay()) {
        PrintError(kNoDisplay);
        return kExitFailed;
    }
    int refused = kExitDone;
    const std::optional<SettingsChoice> settings = SettingsToRun(options, refused);
    if (!settings) return refused;
    if (RunsCopies(options)) return RunCopiesCommand(options, *settings, writer);
    std::vector<RunSeries> measured;
    const int status = RunAndReport(options, *settings, writer, measured);
    // A run that completed has its metrics, even when its report could not be written.
    const bool metrics = measured.empty() || WriteMetrics(options, measured);
    return status != kExitDone ? status : metrics ? kExitDone : kExitFailed;
}

// Every test in the page's order; the first that fails or is cancelled ends
// the lot, but for the 2D test: its display is not the machine being measured
// (it may have closed during the run), so the others go on and the call fails
// at its end.
int RunAllTests(const CliOptions& options, const ReportWriter& writer) {
    int refused = kExitDone;
    const std::optional<SettingsChoice> settings = SettingsToRun(options, refused);
    if (!settings) return refused;
    std::vector<AllTestsRow> rows;
    std::vector<RunSeries> measured;
    int status = kExitDone;
    for (const KindDescriptor& kind : KindDescriptors()) {
        const TestKind test = kind.kind;
        CliOptions one = options;
        one.test = test;
        if (!rows.empty()) WriteStandardOutput(writer.Between());
        if (kind.drawsInWindow && !platform::CanOpenDisplay()) {
            WriteStandardOutput(writer.Skipped(test));
            rows.push_back(AllTestsRow{test, std::nullopt});
            continue;
        }
        const std::size_t before = measured.size();
        const int ran = RunAndReport(one, *settings, writer, measured, &rows);
        if (ran == kExitFailed && kind.drawsInWindow && measured.size() == before) {
            WriteStandardOutput(writer.Failed(test));
            rows.push_back(AllTestsRow{test, std::nullopt, 1, true});
            status = kExitFailed;
            continue;
        }
        if (ran != kExitDone) return ran;
    }
    WriteStandardOutput(writer.Closing(rows));
    FlushStandardOutput();
    return WriteMetrics(options, measured) ? status : kExitFailed;
}

// --data-dir, else KELVO_DATA_DIR, takes the program folder's place as it is.
bool SettleDataFolder(const CliOptions& options) {
    const std::string folder = options.dataFolder.value_or(platform::DataFolderFromEnvironment());
    if (folder.empty()) return true;
    // Reached once, here, and held: the check is of the folder that is used.
    platform::SetProgramFolder(folder);
    const std::string problem = platform::DataFolderProblem(folder);
    if (problem.empty()) return true;
    PrintError(PrintableText(problem) +
               (options.dataFolder ? " (--data-dir)" : " (KELVO_DATA_DIR)"));
    return false;
}

// The program folder that the program chose itself holds the databases that
// --compare, import and database read: one that cannot serve fails the call
// before anything runs, rather than comparing with an empty database.
bool DatabasesReachable(const CliOptions& options) {
    const bool needed = options.compare || options.command == CliCommand::Import ||
                        options.command == CliCommand::Database;
    const platform::DataFolderFault fault = platform::ProgramFolderFault();
    if (!needed || fault.sentence == nullptr) return true;
    PrintError(PrintableText(platform::DataFolderFaultText(platform::ProgramFolder(), fault)) +
               " (name a folder that serves with --data-dir or KELVO_DATA_DIR)");
    return false;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments) {
    const ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.options) return RefuseArguments(parsed.error);
    const CliOptions& options = *parsed.options;
    const ReportWriter& writer = ReportWriterOf(options);
    switch (options.command) {
        case CliCommand::Version:
            WriteStandardOutput(platform::VersionText("kelvo-cli"));
            return kExitDone;
        case CliCommand::Help:
            WriteStandardOutput(UsageText());
            return kExitDone;
        case CliCommand::Partitions:
            return ListPartitions();
        case CliCommand::Compare:
            return RunCompareCommand(options, writer);
        case CliCommand::All:
        case CliCommand::Run:
        case CliCommand::Import:
        case CliCommand::Database:
            break;
    }
    if (!SettleDataFolder(options) || !DatabasesReachable(options)) return kExitFailed;
    if (options.command == CliCommand::All) return RunAllTests(options, writer);
    if (options.command == CliCommand::Import) return ImportResultsFiles(options.importFiles);
    if (options.command == CliCommand::Database)
        return ListDatabase(options.databaseCategory, writer);
    return RunBenchmark(options, writer);
}
