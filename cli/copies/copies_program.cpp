// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_program.h"

#include "cli/console/standard_output.h"
#include "cli/copies/copies_conditions.h"
#include "cli/copies/copies_report.h"
#include "cli/copies/copies_run.h"
#include "cli/copies/copies_writer.h"
#include "cli/copies/scaling_plot.h"
#include "cli/copies/scaling_run.h"
#include "cli/options/cli_messages.h"
#include "cli/options/copies_count.h"
#include "cli/options/exit_status.h"
#include "cli/report/picture_file.h"
#include "cli/report/utf8_text.h"
#include "platform/system/cpu_count.h"

namespace {

// Runs either one set of copies or a scaling series and prints a single report through the writer
// it is given. RunCopiesCommand sets up the stop signals and the conditions before the first copy
// starts, and both paths use the same two objects. A run that does not end in kExitDone gives its
// status back at once, with no report. The conditions must be ended before the writer is called,
// since that is what fills in their notes.
int Print(const std::string& text) {
    WriteStandardOutput(text);
    FlushStandardOutput();
    return kExitDone;
}

int RunScaling(const CliOptions& options, const SettingsChoice& settings,
               const CopiesWriter& writer, StopSignals& stop, CopiesConditions& conditions) {
    ScalingReport report;
    report.test = options.test;
    report.seconds = settings.duration;
    report.onlineCpus = platform::OnlineCpus();
    // The lambda is one run at the given number of copies, and each run shares the same stop
    // signals.
    const int status = RunScalingSteps(
        ScalingSteps(AllCopies(platform::UsableCpuCount())),
        [&](unsigned copies) { return RunCopies(options, settings, copies, stop); }, report);
    if (status != kExitDone) return status;
    conditions.End();
    // The picture first: the table is printed either way, and a picture that
    // cannot be written still fails the call.
    const std::string plotError =
        options.plotFile ? WritePicture(*options.plotFile, ScalingSvg(report)) : std::string();
    Print(writer.Scaling(report, conditions));
    if (plotError.empty()) return kExitDone;
    PrintError(PrintableText(plotError));
    return kExitFailed;
}

}  // namespace

int RunCopiesCommand(const CliOptions& options, const SettingsChoice& settings,
                     const CopiesWriter& writer) {
    StopSignals stop;
    // Without the pipe a stop signal could not wake the loop that watches the copies, so none is
    // started.
    if (!stop.IsOpen()) {
        PrintError("cannot set up the handling of stop signals");
        return kExitFailed;
    }
    // Read around the whole call: the notes are of the run as a whole.
    CopiesConditions conditions(options.test);
    if (options.scaling) return RunScaling(options, settings, writer, stop, conditions);
    // Without --scaling the options must hold a count here.
    const CopiesOutcome run = RunCopies(options, settings, *options.copies, stop);
    if (run.status != kExitDone) return run.status;
    conditions.End();
    return Print(writer.Copies(run.copies, TotalsOf(options.test, run.copies), conditions));
}
