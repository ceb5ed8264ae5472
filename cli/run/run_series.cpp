// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_series.h"

#include <cstdio>

#include "bench/kind_descriptor.h"
#include "cli/console/standard_output.h"
#include "cli/options/cli_messages.h"
#include "cli/report/conditions_json.h"
#include "cli/report/run_report.h"
#include "cli/report/utf8_text.h"

namespace {

std::string RunLabel(std::size_t index, std::size_t count, const char* word = "Run") {
    return word + (" " + std::to_string(index + 1)) + " of " + std::to_string(count);
}

std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value);
    return text;
}

}  // namespace

RunSeries RunRepeatedly(const CliOptions& options, const SettingsChoice& settings) {
    RunSeries series;
    const std::size_t count = RunCount(options);
    std::vector<std::uint32_t> scores;
    for (std::size_t i = 0; i < count; ++i) {
        SingleRun run = RunOnce(options, settings, count > 1 ? RunLabel(i, count) + ": " : "");
        if (run.status != kExitDone) {
            series.status = run.status;
            return series;
        }
        if (count > 1 && !options.json) {
            std::printf("%s: %s\n%s", RunLabel(i, count).c_str(), run.report->resultLine.c_str(),
                        NoteLines(run.report->notes).c_str());
            FlushStandardOutput();
        }
        scores.push_back(run.report->record.score);
        series.runs.push_back(std::move(run));
    }
    series.summary = Summarise(scores);
    return series;
}

std::vector<RunNote> SeriesNotes(const RunSeries& series) {
    if (series.runs.size() < 2 || series.summary.spreadPercent <= kWideSpreadPercent) return {};
    return {{"wide_spread",
             "The scores of the " + std::to_string(series.runs.size()) + " runs spread by " +
                 Percent(series.summary.spreadPercent) +
                 " around their median: something changed between runs, and one run's score "
                 "says little.",
             {{"spread_percent", series.summary.spreadPercent}}}};
}

std::string SeriesText(const RunSeries& series) {
    const SingleRun& median = series.MedianRun();
    const std::string completion = median.completion.empty() ? "" : median.completion + "\n";
    if (series.runs.size() == 1) return completion + TextReport(*median.report);
    const RunSummary& s = series.summary;
    std::string text = completion + PrintableText(median.report->record.description) + "\n" +
                       "Median score: " + std::to_string(s.median) + " (" +
                       RunLabel(s.medianRun, series.runs.size(), "run") + "), lowest " +
                       std::to_string(s.lowest) + ", highest " + std::to_string(s.highest) +
                       ", spread " + Percent(s.spreadPercent) + "\n" +
                       NoteLines(SeriesNotes(series));
    if (median.report->comparison)
        text += "\n" + ComparisonText(*median.report->comparison, CategoryOf(median.report->test));
    return text;
}

std::string SeriesJson(const RunSeries& series) {
    if (series.runs.size() == 1) return JsonReport(*series.MedianRun().report);
    JsonValue runs = JsonValue::array();
    for (const SingleRun& run : series.runs) runs.push_back(ReportJson(*run.report));
    const RunSummary& s = series.summary;
    return JsonLine({{"test", TestName(series.MedianRun().report->test)},
                     {"runs", runs},
                     {"summary",
                      {{"runs", series.runs.size()},
                       {"median_run", s.medianRun + 1},
                       {"median", s.median},
                       {"lowest", s.lowest},
                       {"highest", s.highest},
                       {"spread_percent", s.spreadPercent},
                       {"notes", NotesJson(SeriesNotes(series))}}}});
}
