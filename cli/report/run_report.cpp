// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/run_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/kind_descriptor.h"
#include "cli/options/cli_options.h"
#include "cli/report/conditions_json.h"
#include "cli/report/iso_time.h"
#include "cli/report/utf8_text.h"
#include "kelvo_version.h"

namespace {

// Writes one finished run as text for a reader or as JSON. TextReport and ReportJson both draw on
// the same RunReport, and both add the optional parts only when the report holds them. Text meant
// for the terminal goes through PrintableText, while the JSON takes the descriptions without it
// and leaves escaping to the JSON writer. ComparisonText draws the database comparison as bars,
// and JsonComparison gives the same neighbours as data.
constexpr std::uint32_t kBarColumns = 40;

// A record of the database lies on that side: its score says so, as a
// description may be empty.
bool HasNeighbour(std::uint32_t score) { return score != 0; }

// The bar is always 40 columns between its brackets: length 50 in a range of 200 gives 10 marks
// and 30 dots. The product is taken in 64 bits because 32 would overflow for lengths above about
// 107 million. A range of 0 leaves the bar empty instead of dividing by it, and a length beyond
// the range fills it without running over.
std::string TextBar(std::uint32_t length, std::uint32_t range) {
    const std::uint64_t filled = range == 0 ? 0 : std::uint64_t{length} * kBarColumns / range;
    const std::size_t marks =
        static_cast<std::size_t>(std::min<std::uint64_t>(filled, kBarColumns));
    return "[" + std::string(marks, '#') + std::string(kBarColumns - marks, '.') + "]";
}

// Database descriptions end with the blank that replaced their line break.
std::string Trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    // Text of nothing but blanks has no last character to keep and comes out empty.
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// A neighbour's description as a bar's label: safe on a terminal, never empty.
std::string Label(const std::string& text) {
    const std::string label = PrintableText(Trimmed(text));
    return label.empty() ? "(no description)" : label;
}

// A side without a record becomes null, so a comparison holds both "above" and "below" in any
// case.
JsonValue JsonNeighbour(const std::string& text, std::uint32_t score) {
    if (!HasNeighbour(score)) return nullptr;
    return {{"description", Trimmed(text)}, {"score", score}};
}

JsonValue JsonComparison(const Comparison& c) {
    return {{"device_count", c.deviceCount},
            {"above", JsonNeighbour(c.aboveText, c.aboveScore)},
            {"below", JsonNeighbour(c.belowText, c.belowScore)}};
}

// Milliseconds and hundredths are finer than a sample's own noise.
double Rounded(double value, double steps) { return std::round(value * steps) / steps; }

JsonValue JsonSamples(const RunTimeline& timeline) {
    JsonValue samples = JsonValue::array();
    for (const TimelineSample& sample : timeline.samples) {
        JsonValue rates = JsonValue::array();
        // A `steps` of 100 keeps two decimals: 12.3456 becomes 1235 / 100 = 12.35.
        for (double rate : sample.rates) rates.push_back(Rounded(rate, 100));
        samples.push_back({{"seconds", Rounded(sample.seconds, 1000)},
                           {"phase", sample.phase},
                           {"rates", rates}});
    }
    return samples;
}

}  // namespace

JsonValue JsonRateList(TestKind test, const std::vector<std::uint32_t>& counts) {
    const std::vector<RateDescriptor>& units = DescriptorOf(test).rates;
    JsonValue rates = JsonValue::array();
    // Value and unit are paired by position, so the descriptor's rates must stand in the order of
    // the counts; whatever has no partner is left out.
    for (std::size_t i = 0; i < counts.size() && i < units.size(); ++i)
        rates.push_back({{"value", counts[i]}, {"unit", units[i].unit}});
    return rates;
}

std::string TextReport(const RunReport& report) {
    std::string text = PrintableText(report.record.description) + "\n" + report.resultLine + "\n" +
                       "Score: " + std::to_string(report.record.score) + "\n" +
                       NoteLines(report.notes);
    // The blank line belongs to the comparison, so a report without one ends right after its
    // notes.
    if (report.comparison)
        text += "\n" + ComparisonText(*report.comparison, CategoryOf(report.test));
    return text;
}

JsonValue ReportJson(const RunReport& report) {
    // The members keep the order in which they are added here and below, so moving a line changes
    // the output's order.
    JsonValue json = {{"program", KELVO_PRODUCT_NAME},
                      {"version", KELVO_VERSION},
                      {"test", TestName(report.test)},
                      {"category", CategoryOf(report.test).name},
                      {"score", report.record.score},
                      {"rates", JsonRateList(report.test, report.record.counts)},
                      {"description", report.record.description},
                      {"result_line", report.resultLine},
                      {"run_seconds", report.seconds},
                      {"start_time", Iso8601LocalTime(report.startTime)}};
    if (report.preciseScore) json["precise_score"] = *report.preciseScore;
    if (report.timeline) {
        json["samples"] = JsonSamples(*report.timeline);
        // "stability" is null when there is a timeline but no figure for it; without a timeline
        // both it and "samples" are missing.
        json["stability"] = report.timeline->stability ? JsonValue(*report.timeline->stability)
                                                       : JsonValue(nullptr);
    }
    if (report.comparison) json["comparison"] = JsonComparison(*report.comparison);
    if (report.conditions) json["conditions"] = ConditionsJson(*report.conditions);
    json["notes"] = NotesJson(report.notes);
    return json;
}

std::string JsonReport(const RunReport& report) { return JsonLine(ReportJson(report)); }

std::string NoteLines(const std::vector<RunNote>& notes) {
    std::string text;
    for (const RunNote& note : notes) text += "Note: " + note.text + "\n";
    return text;
}

std::string ComparisonText(const Comparison& c, const Category& category) {
    // The three bars share one range, which makes their lengths comparable with each other.
    const BarLengths bars = BarLengthsOf(c, category, 0);
    std::string text = "Reference database: " + std::to_string(c.deviceCount) + " " +
                       (c.deviceCount == 1 ? "device" : "devices") + "\n";
    // The scores line up at their right.
    const int width = static_cast<int>(
        std::to_string(std::max({c.aboveScore, c.thisScore, c.belowScore})).size());
    // Pads each score to the digits of the largest: beside 12000, a score of 950 gets two blanks
    // in front. A 32-bit score has at most ten digits, so it fits the buffer with its terminator.
    const auto row = [&](std::uint32_t length, std::uint32_t score, const std::string& label) {
        char figure[16];
        std::snprintf(figure, sizeof figure, "%*u", width, score);
        text += "  " + TextBar(length, bars.range) + " " + figure + "  " + label + "\n";
    };
    // Rows run from the neighbour above through this run to the one below. This run's row is
    // always drawn, a neighbour's only if its score is not 0.
    if (HasNeighbour(c.aboveScore)) row(bars.above, c.aboveScore, Label(c.aboveText));
    row(bars.thisBar, c.thisScore, category.thisLabel);
    if (HasNeighbour(c.belowScore)) row(bars.below, c.belowScore, Label(c.belowText));
    return text;
}
