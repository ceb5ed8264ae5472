// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/series_interval.h"

#include <cstdio>

#include "cli/options/decimal_option.h"
#include "cli/run/run_series.h"
#include "cli/stats/median_interval.h"

namespace {

// Words the median's interval, the reason an automatic series stopped and the count of dropped
// warm-up runs, for the text summary, the JSON summary and the notes. IntervalLines and
// AddIntervalJson read the same fields of the series, so a change to one usually needs its match
// in the other. Measured percentages are rounded to one decimal here, while the precision asked
// for goes through DecimalText.
std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value);
    return text;
}

std::string Runs(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " run" : " runs");
}

JsonValue AutoStopJson(const std::optional<AutoStop>& stop) {
    // A series with a fixed count has no stop to explain; the key stays in the summary with null
    // as its value.
    if (!stop) return nullptr;
    return {{"rule", stop->precise ? "precise" : "max_runs"},
            {"interval_percent", stop->intervalPercent},
            {"precision_percent", stop->precisionPercent},
            {"max_runs", stop->maxRuns}};
}

}  // namespace

// `runs` is the count really kept, which after a precise stop can be lower than stop.maxRuns.
std::string AutoStopText(const AutoStop& stop, std::size_t runs) {
    if (stop.precise)
        return "precise to ±" + Percent(stop.intervalPercent) + " after " + Runs(runs);
    // The notes it points to hold ImpreciseNote, which SeriesNotes adds under the same condition,
    // a stop that was not precise.
    return "still ±" + Percent(stop.intervalPercent) + " after " + Runs(runs) +
           ": the machine is too noisy for ±" + DecimalText(stop.precisionPercent) +
           " %; see the notes";
}

RunNote ImpreciseNote(const AutoStop& stop, std::size_t runs) {
    return {
        "imprecise_median",
        "After " + Runs(runs) + " the 95 % interval of the median is still ±" +
            Percent(stop.intervalPercent) + ", wider than the ±" +
            DecimalText(stop.precisionPercent) +
            " % asked for: the scores change from run to run by more than that. Other "
            "programs, the clock or the temperature may have changed; quieten the machine, "
            "or ask for a wider --precision or a higher --max-runs.",
        {{"interval_percent", stop.intervalPercent}, {"precision_percent", stop.precisionPercent}}};
}

std::string IntervalLines(const RunSeries& series) {
    std::string text = "95 % interval of the median: ";
    // Either branch finishes the line begun above. With too few runs it names both counts, the
    // least needed and the number kept.
    if (const std::optional<ScoreInterval>& interval = series.summary.interval)
        text += std::to_string(interval->low) + " to " + std::to_string(interval->high) +
                " (within ±" + Percent(interval->percent) + ")\n";
    else
        text += "needs at least " + Runs(kRunsForMedianInterval) + ", not " +
                std::to_string(series.runs.size()) + "\n";
    if (series.autoStop)
        text += "Stopped: " + AutoStopText(*series.autoStop, series.runs.size()) + "\n";
    if (series.warmupDropped)
        text += "Warm-up: " + Runs(series.warmupDropped) + " dropped before these\n";
    return text;
}

void AddIntervalJson(JsonValue& summary, const RunSeries& series) {
    const std::optional<ScoreInterval>& interval = series.summary.interval;
    if (interval) {
        summary["interval"] = {{"low", interval->low},
                               {"high", interval->high},
                               {"percent", interval->percent},
                               {"level", interval->level}};
    } else {
        // "interval" is written in both cases, so a reader can test it for null;
        // "interval_needs_runs" appears only beside that null.
        summary["interval"] = nullptr;
        summary["interval_needs_runs"] = kRunsForMedianInterval;
    }
    summary["auto_stop"] = AutoStopJson(series.autoStop);
    // Written even when it is 0, whereas the text leaves its warm-up line out.
    summary["warmup_dropped"] = series.warmupDropped;
}
