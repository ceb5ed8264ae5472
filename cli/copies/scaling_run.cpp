// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/scaling_run.h"

#include "cli/options/exit_status.h"

namespace {

// Plans and runs the steps of a scaling call and gathers them into the report. ScalingOrder places
// three single-copy runs around the larger counts, RunScalingSteps passes each count to runStep,
// and RowOf keeps the totals and each copy's score.
ScalingRow RowOf(TestKind test, unsigned copies, const CopiesOutcome& run) {
    ScalingRow row{copies, TotalsOf(test, run.copies), {}};
    for (const CopyResult& copy : run.copies) row.copyScores.push_back(copy.report.record.score);
    return row;
}

}  // namespace

std::vector<unsigned> ScalingOrder(const std::vector<unsigned>& steps) {
    std::vector<unsigned> larger;
    for (unsigned copies : steps)
        if (copies > 1) larger.push_back(copies);
    // Rounded up, so an odd number puts the extra step in the first half: steps 1, 2, 4, 8 run as
    // 1, 2, 4, 1, 8, 1.
    const std::size_t middle = (larger.size() + 1) / 2;
    std::vector<unsigned> order = {1};
    order.insert(order.end(), larger.begin(), larger.begin() + middle);
    order.push_back(1);
    order.insert(order.end(), larger.begin() + middle, larger.end());
    order.push_back(1);
    return order;
}

int RunScalingSteps(const std::vector<unsigned>& steps, const RunStep& runStep,
                    ScalingReport& report) {
    std::vector<ScalingRow> oneCopy, larger;
    for (unsigned copies : ScalingOrder(steps)) {
        const CopiesOutcome run = runStep(copies);
        // The report's rows and one-copy fields stay as they were when a step fails.
        if (run.status != kExitDone) return run.status;
        (copies == 1 ? oneCopy : larger).push_back(RowOf(report.test, copies, run));
        report.description = run.copies.front().report.record.description;
    }
    report.oneCopyScores.clear();
    // Same order as oneCopy, so medianRun picks the matching row below.
    for (const ScalingRow& row : oneCopy) report.oneCopyScores.push_back(row.totals.totalScore);
    report.oneCopy = Summarise(report.oneCopyScores);
    // The larger counts ran in the steps' order.
    report.rows = {oneCopy[report.oneCopy.medianRun]};
    report.rows.insert(report.rows.end(), larger.begin(), larger.end());
    return kExitDone;
}
