// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/openmetrics_text.h"

#include <cstdio>
#include <vector>

#include "bench/kind_descriptor.h"
#include "cli/options/cli_options.h"
#include "cli/report/utf8_text.h"
#include "kelvo_version.h"
#include "platform/files/replace_file.h"

namespace {

// A label value with its backslashes, quotes and line breaks escaped. The
// format is UTF-8 only, and one byte that is not would make a reader refuse
// the whole file: such bytes become U+FFFD, as they do in the JSON.
std::string Escaped(const std::string& text) {
    std::string escaped;
    // ValidUtf8 rather than PrintableText, because it leaves line breaks in place for the escape
    // below to write out.
    for (char c : ValidUtf8(text)) {
        // The backslash goes out first and the character itself follows at the end of the loop, so
        // a"b becomes a\"b. A line break is replaced whole and skips that last step.
        if (c == '\\' || c == '"') escaped += '\\';
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

std::string Label(const char* name, const std::string& value) {
    // The value alone is escaped, so the name must already be a legal label name.
    return std::string(name) + "=\"" + Escaped(value) + "\"";
}

// Opens a metric family, each of them a gauge. A null unit leaves out the UNIT line; where there
// is one, OpenMetrics wants the family's name to end in it, as kelvo_run_duration_seconds does
// with "seconds".
std::string Family(const char* name, const char* unit, const char* help) {
    std::string text = std::string("# TYPE ") + name + " gauge\n";
    if (unit) text += std::string("# UNIT ") + name + " " + unit + "\n";
    return text + "# HELP " + name + " " + help + "\n";
}

std::string TestLabel(const RunReport& report) { return Label("test", TestName(report.test)); }

std::string DeviceLabel(const RunReport& report) {
    return Label("device", report.record.description);
}

std::string ScoreSample(const RunReport& report) {
    return "kelvo_score{" + TestLabel(report) + "," +
           Label("category", CategoryOf(report.test).name) + "," + DeviceLabel(report) + "} " +
           std::to_string(report.record.score) + "\n";
}

std::string RateSamples(const RunReport& report) {
    std::string text;
    const std::vector<RateDescriptor>& rates = DescriptorOf(report.test).rates;
    // Rates and counts are paired by position, and the loop stops at the shorter list: a record
    // with 2 counts for 3 rates gives 2 samples and reads nothing past the end.
    for (std::size_t i = 0; i < rates.size() && i < report.record.counts.size(); ++i)
        text += "kelvo_rate{" + TestLabel(report) + "," + DeviceLabel(report) + "," +
                Label("rate", rates[i].metricsName) + "," + Label("unit", rates[i].metricsUnit) +
                "} " + std::to_string(report.record.counts[i]) + "\n";
    return text;
}

// The note's key is the information and the value is a constant 1. A run without notes gives empty
// text, which OpenMetricsText relies on to drop the family.
std::string NoteSamples(const RunReport& report) {
    std::string text;
    for (const RunNote& note : report.notes)
        text += "kelvo_run_note{" + TestLabel(report) + "," + Label("note", note.key) + "} 1\n";
    return text;
}

std::string IntervalSample(const RunSeries& series) {
    // Too few runs for an interval give no sample at all, rather than a 0 that would read as
    // perfect precision.
    if (!series.summary.interval) return {};
    char value[40];
    std::snprintf(value, sizeof value, "%.3f", series.summary.interval->percent);
    return "kelvo_score_interval_percent{" + TestLabel(*series.MedianRun().report) + "} " + value +
           "\n";
}

std::string DurationSample(const RunReport& report) {
    return "kelvo_run_duration_seconds{" + TestLabel(report) + "} " +
           std::to_string(report.seconds) + "\n";
}

std::string StartSample(const RunReport& report) {
    return "kelvo_run_start_time_seconds{" + TestLabel(report) + "} " +
           std::to_string(static_cast<long long>(report.startTime)) + "\n";
}

// A family's samples must follow its header together, never mixed with another's.
// A series speaks by its median run, as its saved results file does.
std::string Samples(const std::vector<RunSeries>& tests, std::string (*sample)(const RunReport&)) {
    std::string text;
    // Each series needs a median run with its report set, as the pointer is read straight away.
    for (const RunSeries& series : tests) text += sample(*series.MedianRun().report);
    return text;
}

// For figures that belong to a whole series rather than to one run, such as the interval. The
// sample function's parameter type selects between the two overloads.
std::string Samples(const std::vector<RunSeries>& tests, std::string (*sample)(const RunSeries&)) {
    std::string text;
    for (const RunSeries& series : tests) text += sample(series);
    return text;
}

}  // namespace

// Writes family after family, each header directly followed by that family's samples from all
// tests, so a new metric needs its own Family call and its own pass over the tests. The order of
// the tests is kept within each family.
std::string OpenMetricsText(const std::vector<RunSeries>& tests) {
    std::string text = Family("kelvo_score", nullptr, "Score of the latest run of a test.") +
                       Samples(tests, ScoreSample);
    text += Family("kelvo_rate", nullptr,
                   "A rate that the latest run of a test measured, in the unit its label names.") +
            Samples(tests, RateSamples);
    // The samples are made before their header, so that a family with none leaves no header
    // behind. The intervals below are handled the same way.
    const std::string notes = Samples(tests, NoteSamples);
    if (!notes.empty())
        text += Family("kelvo_run_note", nullptr,
                       "1 for each note on what may have disturbed the latest run of a test.") +
                notes;
    const std::string intervals = Samples(tests, IntervalSample);
    if (!intervals.empty())
        text += Family("kelvo_score_interval_percent", "percent",
                       "Of a test run several times, how far the 95 % interval of the median "
                       "score reaches from the median, in per cent of it.") +
                intervals;
    text += Family("kelvo_run_duration_seconds", "seconds", "Run length of the latest run.") +
            Samples(tests, DurationSample);
    text += Family("kelvo_run_start_time_seconds", "seconds",
                   "Start of the latest run, in seconds since the epoch.") +
            Samples(tests, StartSample);
    text += Family("kelvo_build_info", nullptr, "The version of the program that ran the test.");
    // Describes the program and not a run, so it is written once, outside the passes over the
    // tests, and appears even when there are none.
    text += "kelvo_build_info{" + Label("version", KELVO_VERSION) + "} 1\n";
    // OpenMetrics requires this marker as the last line: a reader takes text without it as cut
    // short, and nothing may follow it.
    return text + "# EOF\n";
}

std::string WriteOpenMetricsFile(const std::string& path, const std::string& text) {
    // Takes the finished text in one piece, since its end marker rules out appending later. The
    // string ReplaceFile returns is handed on unchanged.
    return platform::ReplaceFile(path, text, platform::LinkRule::OwnOnly);
}
