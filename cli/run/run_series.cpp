// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_series.h"

#include <cstdio>

#include "bench/kind_descriptor.h"
#include "cli/console/standard_output.h"
#include "cli/options/exit_status.h"
#include "cli/report/conditions_json.h"
#include "cli/report/run_report.h"
#include "cli/report/utf8_text.h"
#include "cli/run/series_interval.h"

namespace {

// Runs a planned series, finds its median run and renders the whole as text or JSON. RunRepeatedly
// hands RunOnce to RunPlanned, and SeriesOf adds the summary that both renderers read. They reach
// the median run through an index in that summary, so they need a series that ended with kExitDone
// and kept at least one run. A run that stands alone gets the plain report instead of a summary.
std::string RunLabel(std::size_t index, std::size_t count, const char* word = "Run") {
    return word + (" " + std::to_string(index + 1)) + " of " + std::to_string(count);
}

// Rounds to one decimal for reading, so 0.84 becomes "0.8 %"; the JSON members are given the
// number itself.
std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value);
    return text;
}

}  // namespace

RunSeries SeriesOf(PlannedRuns planned) {
    RunSeries series{std::move(planned), {}};
    // A series that broke off keeps its earlier runs but gets no summary, so its medianRun must
    // not be relied on.
    if (series.status != kExitDone || series.runs.empty()) return series;
    std::vector<std::uint32_t> scores;
    // The scores keep the order of the runs, so that the summary's medianRun is also an index into
    // series.runs.
    for (const SingleRun& run : series.runs) scores.push_back(run.report->record.score);
    series.summary = Summarise(scores);
    return series;
}

RunSeries RunRepeatedly(const CliOptions& options, const SettingsChoice& settings,
                        bool showEachRun) {
    // "Run 2 of 5" becomes "Run 2 of 5: " before the status; an empty label, as a lone run has,
    // stays empty rather than turning into a bare colon.
    return SeriesOf(RunPlanned(PlanOf(options), showEachRun, [&](const std::string& label) {
        return RunOnce(options, settings, label.empty() ? label : label + ": ");
    }));
}

std::vector<RunNote> SeriesNotes(const RunSeries& series) {
    std::vector<RunNote> notes;
    if (series.runs.size() >= 2 && series.summary.spreadPercent > kWideSpreadPercent)
        notes.push_back({"wide_spread",
                         "The scores of the " + std::to_string(series.runs.size()) +
                             " runs spread by " + Percent(series.summary.spreadPercent) +
                             " around their median: something changed between runs, and one "
                             "run's score says little.",
                         {{"spread_percent", series.summary.spreadPercent}}});
    // Only an automatic series sets autoStop, so a fixed count of runs never gets this note,
    // however wide its interval.
    if (series.autoStop && !series.autoStop->precise)
        notes.push_back(ImpreciseNote(*series.autoStop, series.runs.size()));
    return notes;
}

std::string SeriesText(const RunSeries& series) {
    const SingleRun& median = series.MedianRun();
    const std::string completion = median.completion.empty() ? "" : median.completion + "\n";
    if (series.IsSingleRun()) return completion + TextReport(*median.report);
    const RunSummary& s = series.summary;
    std::string text = completion + PrintableText(median.report->record.description) + "\n" +
                       "Median run's score: " + std::to_string(s.median) + " (" +
                       RunLabel(s.medianRun, series.runs.size(), "run") + "), lowest " +
                       std::to_string(s.lowest) + ", highest " + std::to_string(s.highest) +
                       ", spread " + Percent(s.spreadPercent) + "\n" + IntervalLines(series) +
                       NoteLines(SeriesNotes(series));
    // The comparison belongs to the median run alone; the other runs' comparisons do not appear in
    // the text.
    if (median.report->comparison)
        text += "\n" + ComparisonText(*median.report->comparison, CategoryOf(median.report->test));
    return text;
}

std::string SeriesJson(const RunSeries& series) {
    if (series.IsSingleRun()) return JsonReport(*series.MedianRun().report);
    JsonValue runs = JsonValue::array();
    for (const SingleRun& run : series.runs) runs.push_back(ReportJson(*run.report));
    const RunSummary& s = series.summary;
    // medianRun counts from 0, the printed labels from 1: index 2 is written as 3, matching "run 3
    // of 5" in the text.
    JsonValue summary = {{"runs", series.runs.size()}, {"median_run", s.medianRun + 1},
                         {"median", s.median},         {"lowest", s.lowest},
                         {"highest", s.highest},       {"spread_percent", s.spreadPercent}};
    AddIntervalJson(summary, series);
    summary["notes"] = NotesJson(SeriesNotes(series));
    return JsonLine({{"test", TestName(series.MedianRun().report->test)},
                     {"runs", runs},
                     {"summary", summary}});
}
