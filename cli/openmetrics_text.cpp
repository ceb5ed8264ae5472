// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/openmetrics_text.h"

#include <vector>

#include "cli/cli_arguments.h"
#include "kelvo_version.h"
#include "platform/replace_file.h"

namespace {

// Turns one finished run into OpenMetrics text and hands finished text to platform::ReplaceFile.
// Each metric is written as a header from Family, followed by its sample lines, whose labels come
// from Label so that their values are escaped. The rates carry no names in the record:
// RateLabelsOf supplies them, and they are matched to the counts by position, so the order in that
// table is part of the meaning. The closing "# EOF" has to stay the last line, as the format
// requires it there.
struct RateLabels {
    const char* rate;
    const char* unit;
};

// Each rate's name and unit, in the order the score files hold the rates.
std::vector<RateLabels> RateLabelsOf(TestKind kind) {
    switch (kind) {
        case TestKind::Cpu:
        case TestKind::Fpu:
            return {{"matrix multiplications", "per minute"}, {"list sorts", "per minute"}};
        case TestKind::Card2D:
            return {
                {"characters", "per second"}, {"ellipses", "per second"}, {"frames", "per second"}};
        case TestKind::Hdd:
            return {{"read", "bytes per second"}, {"written", "bytes per second"}};
        // A kind without rates leaves the kelvo_rate family with its header and no samples.
        default:
            return {};
    }
}

// A label value with its backslashes, quotes and line breaks escaped.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == '"') escaped += '\\';
        // A line break needs the letter n after its backslash, and the raw character must not
        // follow, as it would end the sample line early.
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

std::string Label(const char* name, const std::string& value) {
    return std::string(name) + "=\"" + Escaped(value) + "\"";
}

std::string Family(const char* name, const char* unit, const char* help) {
    std::string text = std::string("# TYPE ") + name + " gauge\n";
    // OpenMetrics wants a metric's name to end in its unit, as kelvo_run_duration_seconds does; a
    // null unit leaves the line out.
    if (unit) text += std::string("# UNIT ") + name + " " + unit + "\n";
    return text + "# HELP " + name + " " + help + "\n";
}

}  // namespace

std::string OpenMetricsText(const RunReport& report) {
    const Category& category = CategoryOf(report.test);
    const std::string test = Label("test", TestName(report.test));
    const std::string device = Label("device", report.record.description);
    std::string text = Family("kelvo_score", nullptr, "Score of the latest run of a test.");
    text += "kelvo_score{" + test + "," + Label("category", category.name) + "," + device + "} " +
            std::to_string(report.record.score) + "\n";

    text += Family("kelvo_rate", nullptr,
                   "A rate that the latest run of a test measured, in the unit its label names.");
    const std::vector<RateLabels> labels = RateLabelsOf(report.test);
    // Stops at the shorter of the two lists: a 2D record holding two counts gets characters and
    // ellipses but no frames sample.
    for (std::size_t i = 0; i < labels.size() && i < report.record.counts.size(); ++i)
        text += "kelvo_rate{" + test + "," + device + "," + Label("rate", labels[i].rate) + "," +
                Label("unit", labels[i].unit) + "} " + std::to_string(report.record.counts[i]) +
                "\n";

    text += Family("kelvo_run_duration_seconds", "seconds", "Run length of the latest run.");
    text += "kelvo_run_duration_seconds{" + test + "} " + std::to_string(report.seconds) + "\n";
    text += Family("kelvo_run_start_time_seconds", "seconds",
                   "Start of the latest run, in seconds since the epoch.");
    text += "kelvo_run_start_time_seconds{" + test + "} " +
            std::to_string(static_cast<long long>(report.startTime)) + "\n";
    text += Family("kelvo_build_info", nullptr, "The version of the program that ran the test.");
    // The value is a constant 1; the information is in the version label.
    text += "kelvo_build_info{" + Label("version", KELVO_VERSION) + "} 1\n";
    return text + "# EOF\n";
}

std::string WriteOpenMetricsFile(const std::string& path, const std::string& text) {
    return platform::ReplaceFile(path, text);
}
