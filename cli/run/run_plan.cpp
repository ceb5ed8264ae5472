// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_plan.h"

#include <cstdio>

#include "cli/console/standard_output.h"
#include "cli/options/exit_status.h"
#include "cli/report/run_summary.h"
#include "cli/stats/median_interval.h"

namespace {

// Carries out a plan run by run: warm-up runs first, whose reports are dropped, then the counted
// ones, each through RunAndKeep. Both loops return at the first run whose status is not kExitDone,
// so the runs kept before it stay in the result beside that status. An automatic plan also
// measures the median's interval after each run once it has enough of them, and stops when that is
// narrow enough or the cap is reached.
std::string Label(const char* word, std::size_t index, const std::string& of) {
    return word + (" " + std::to_string(index + 1)) + of;
}

// Reads the report unchecked, so the run must have ended with kExitDone; RunAndKeep lets no other
// into the kept runs.
std::uint32_t ScoreOf(const SingleRun& run) { return run.report->record.score; }

// Runs one; false when it did not complete, its status then in `status`.
bool RunAndKeep(const RunOne& runOne, const std::string& label, bool print, const char* suffix,
                PlannedRuns& planned, std::vector<SingleRun>* kept) {
    SingleRun run = runOne(label);
    if (run.status != kExitDone) {
        planned.status = run.status;
        return false;
    }
    // Printed before the move below, which takes the report away. A warm-up run has no `kept` and
    // so shows its result line without notes.
    if (print) {
        std::printf("%s%s: %s\n%s", label.c_str(), suffix, run.report->resultLine.c_str(),
                    kept ? NoteLines(run.report->notes).c_str() : "");
        FlushStandardOutput();
    }
    if (kept) kept->push_back(std::move(run));
    return true;
}

// The interval of the runs so far, when they are enough for one.
std::optional<double> IntervalPercent(const std::vector<SingleRun>& runs) {
    std::vector<std::uint32_t> scores;
    for (const SingleRun& run : runs) scores.push_back(ScoreOf(run));
    const std::optional<ScoreInterval> interval = Summarise(scores).interval;
    if (!interval) return std::nullopt;
    return interval->percent;
}

}  // namespace

RunPlan PlanOf(const CliOptions& options) {
    RunPlan plan;
    plan.runs = RunCount(options);
    plan.automatic = options.runsAuto;
    plan.precisionPercent = options.precisionPercent.value_or(kDefaultPrecisionPercent);
    plan.maxRuns = options.maxRuns.value_or(static_cast<unsigned>(kMaxRunsRange.byDefault));
    plan.warmup = options.warmup.value_or(0);
    return plan;
}

std::size_t LeastAutomaticRuns() { return kRunsForMedianInterval; }

// One counted run after a warm-up is a series too, labelled "Run 1 of 1".
bool IsSeriesPlan(const RunPlan& plan) { return plan.automatic || plan.runs > 1 || plan.warmup; }

PlannedRuns RunPlanned(const RunPlan& plan, bool printEach, const RunOne& runOne) {
    PlannedRuns planned;
    const bool print = printEach && IsSeriesPlan(plan);
    const std::string warmupOf = " of " + std::to_string(plan.warmup);
    for (std::size_t i = 0; i < plan.warmup; ++i) {
        if (!RunAndKeep(runOne, Label("Warm-up", i, warmupOf), print, ", dropped", planned,
                        nullptr))
            return planned;
        ++planned.warmupDropped;
    }
    const std::size_t most = plan.automatic ? plan.maxRuns : plan.runs;
    const std::string of = (plan.automatic ? " of up to " : " of ") + std::to_string(most);
    for (std::size_t i = 0; i < most; ++i) {
        const std::string label = IsSeriesPlan(plan) ? Label("Run", i, of) : "";
        if (!RunAndKeep(runOne, label, print, "", planned, &planned.runs)) return planned;
        // Too few runs give no interval, and value_or(0) below would take a missing one for a
        // perfectly precise one.
        if (!plan.automatic || planned.runs.size() < LeastAutomaticRuns()) continue;
        const double percent = IntervalPercent(planned.runs).value_or(0);
        const bool precise = percent <= plan.precisionPercent;
        // When the last run allowed also reaches the precision, the stop counts as precise: 1.5 %
        // at run 15 of 15, with 2 % asked for, gives precise = true.
        if (precise || planned.runs.size() == most) {
            planned.autoStop = AutoStop{precise, percent, plan.precisionPercent, most};
            break;
        }
    }
    return planned;
}
