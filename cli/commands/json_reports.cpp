// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/kind_descriptor.h"
#include "cli/commands/report_writer.h"
#include "cli/compare/compare_json.h"
#include "cli/report/json_text.h"
#include "cli/report/json_writer.h"
#include "cli/report/run_report.h"

namespace {

// A JSON report is its objects, one a line, and nothing beside them.
class JsonReportWriter final : public ReportWriter {
public:
    bool ShowsEachRun() const override { return false; }
    std::string Series(const RunSeries& series) const override { return SeriesJson(series); }

    std::string Copies(const std::vector<CopyResult>& copies, const CopiesTotals& totals,
                       const CopiesConditions& conditions) const override {
        // The conditions are applied while the report is still a JSON value, so that it leaves as
        // a single object on a single line.
        return JsonLine(conditions.WithJson(CopiesJson(copies, totals)));
    }
    std::string Scaling(const ScalingReport& report,
                        const CopiesConditions& conditions) const override {
        return JsonLine(conditions.WithJson(ScalingJson(report)));
    }

    // `all`: one line per test.
    std::string Between() const override { return {}; }
    // A test without a result still gets its line, and the key tells the reader why: "skipped"
    // comes with a reason, "failed" without one.
    std::string Skipped(TestKind test) const override {
        return JsonLine(
            {{"test", TestName(test)}, {"skipped", true}, {"reason", kNoDisplaySkipReason}});
    }
    std::string Failed(TestKind test) const override {
        return JsonLine({{"test", TestName(test)}, {"failed", true}});
    }
    // The rows go unused, because each test has had its own line by now and a table would not be
    // JSON.
    std::string Closing(const std::vector<AllTestsRow>&) const override { return {}; }

    // One object whose records array is written a record at a time, so the
    // object is opened and closed by hand around them.
    std::string Head(const Category& category, const std::string& path,
                     std::uint32_t deviceCount) const override {
        // The name and path are spliced into the text by hand, so each must go through JsonString
        // to be quoted. The array is left open here, and the text is valid JSON only once Tail has
        // been added.
        return "{\"category\":" + JsonString(category.name) + ",\"database\":" + JsonString(path) +
               ",\"device_count\":" + std::to_string(deviceCount) + ",\"records\":[";
    }
    std::string Record(const Category& category, const ScoreRecord& record,
                       bool first) const override {
        // The comma goes before a record, since nobody knows yet whether another will follow: two
        // records come out as {...},{...} with none after the last.
        return (first ? "" : ",") +
               JsonText({{"score", record.score},
                         {"description", record.description},
                         {"rates", JsonRateList(category.kind, record.counts)}});
    }
    // With no records this directly follows the open bracket and gives an empty array.
    std::string Tail() const override { return "]}\n"; }

    std::string Compared(const CompareReport& report) const override { return CompareJson(report); }
};

// The writer has no state and lives as long as the program, so callers of JsonReports may keep the
// reference.
const JsonReportWriter kJson{};

}  // namespace

const ReportWriter& JsonReports() { return kJson; }
