// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "bench/kind_descriptor.h"
#include "bench/scoring.h"
#include "cli/commands/report_writer.h"
#include "cli/compare/compare_text.h"
#include "cli/report/run_report.h"
#include "cli/report/utf8_text.h"

namespace {

// What the terminal shows: each run as it completes, reports apart by a blank line.
class TextReportWriter final : public ReportWriter {
public:
    bool ShowsEachRun() const override { return true; }
    std::string Series(const RunSeries& series) const override { return SeriesText(series); }

    // The first copy's completion line, when the run ended early, leads.
    std::string Copies(const std::vector<CopyResult>& copies, const CopiesTotals& totals,
                       const CopiesConditions& conditions) const override {
        // front() is undefined on an empty vector, so the caller must pass at least one copy.
        const std::string& completion = copies.front().completion;
        // The line break is added only together with a completion line, so a run that went to its
        // end starts with no blank line.
        return (completion.empty() ? "" : completion + "\n") +
               conditions.WithNoteLines(CopiesText(copies, totals));
    }
    std::string Scaling(const ScalingReport& report,
                        const CopiesConditions& conditions) const override {
        return conditions.WithNoteLines(ScalingText(report));
    }

    // `all` ends with the table of every test's score.
    std::string Between() const override { return "\n"; }
    std::string Skipped(TestKind test) const override {
        // The note is given where the test would have run. The closing table shows the test again
        // as "skipped", since its row has no summary.
        return std::string("Note: The ") + TestName(test) +
               " test is skipped: " + kNoDisplaySkipReason +
               " (on a headless machine, run under xvfb-run).\n";
    }
    // The table says it failed.
    std::string Failed(TestKind) const override { return {}; }
    std::string Closing(const std::vector<AllTestsRow>& rows) const override {
        // The leading line break sets the table apart from the report before it.
        return "\n" + AllTestsTable(rows);
    }

    std::string Head(const Category& category, const std::string& path,
                     std::uint32_t deviceCount) const override {
        return std::string(category.name) + " reference database " + PrintableText(path) +
               "\nThe database contains results for: " + std::to_string(deviceCount) +
               " devices.\n";
    }
    // The position is ignored, because each record ends with its own line break and needs no
    // separator.
    std::string Record(const Category& category, const ScoreRecord& record, bool) const override {
        char score[16];
        std::snprintf(score, sizeof score, "%10u", record.score);
        // The second line is indented by twelve, the score's ten columns and the two spaces after
        // it, which puts the rates under the description. The description passes through
        // PrintableText here, while the JSON writer leaves its escaping to JsonText.
        return score + ("  " + PrintableText(record.description)) + "\n            " +
               RatesText(category.kind, record.counts) + "\n";
    }
    // Text has nothing to close, so a listing that was cut short differs from a whole one only by
    // the error message and the exit status.
    std::string Tail() const override { return {}; }

    std::string Compared(const CompareReport& report) const override { return CompareText(report); }
};

// It holds no state and lasts as long as the program, so the reference from TextReports can be
// kept.
const TextReportWriter kText{};

}  // namespace

const ReportWriter& TextReports() { return kText; }
