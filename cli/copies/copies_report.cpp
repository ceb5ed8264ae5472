// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_report.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "bench/kind_descriptor.h"
#include "bench/scoring.h"
#include "cli/options/cli_options.h"
#include "cli/report/iso_time.h"
#include "cli/report/utf8_text.h"
#include "kelvo_version.h"
#include "results/categories.h"

namespace {

// The count array the formulas read, from rates in file order (the CPU's and
// FPU's files hold c[1], c[2]).
std::vector<std::uint32_t> CountArray(const std::vector<std::uint32_t>& rates) {
    // Slot 0 stays 0 because the formulas count from 1: rates of {500, 300} become {0, 500, 300,
    // 0}. A rate after the third is dropped.
    std::vector<std::uint32_t> c(4, 0);
    for (std::size_t i = 0; i < rates.size() && i + 1 < c.size(); ++i) c[i + 1] = rates[i];
    return c;
}

// Microseconds since the epoch as local ISO 8601 time with six decimals.
std::string IsoTimeMicros(long long micros) {
    // The whole seconds go to the formatter and the remainder becomes the fraction: 5000250 gives
    // second 5 and ".000250".
    std::string iso = Iso8601LocalTime(static_cast<std::time_t>(micros / 1000000));
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%06lld", micros % 1000000);
    // The date and time up to the seconds take 19 characters, so the fraction goes in between the
    // seconds and the zone. A text with nothing after the seconds is left as it is.
    if (iso.size() > 19) iso.insert(19, fraction);
    return iso;
}

JsonValue Header(TestKind test, const std::string& description, std::uint16_t seconds) {
    return {{"program", KELVO_PRODUCT_NAME}, {"version", KELVO_VERSION},
            {"test", TestName(test)},        {"category", CategoryOf(test).name},
            {"description", description},    {"run_seconds", seconds}};
}

JsonValue CopyJson(std::size_t index, const CopyResult& copy) {
    const RunReport& r = copy.report;
    return {{"copy", index + 1},
            {"score", r.record.score},
            {"rates", JsonRateList(r.test, r.record.counts)},
            {"result_line", r.resultLine},
            {"start_time", IsoTimeMicros(copy.startMicros)}};
}

std::string Percent(std::optional<double> efficiency) {
    // No efficiency prints as a dash, while 0.953 prints as "95.3%".
    if (!efficiency) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", *efficiency * 100);
    return text;
}

}  // namespace

// Adds up each rate over the copies and scores the sums. The total score is therefore the
// formula's answer for the summed rates, not the copies' scores added together.
CopiesTotals TotalsOf(TestKind test, const std::vector<CopyResult>& copies) {
    std::vector<std::uint64_t> sums;
    for (const CopyResult& copy : copies) {
        const std::vector<std::uint32_t>& counts = copy.report.record.counts;
        // Grows to the longest list of counts, so a copy with fewer rates adds nothing in the
        // places it lacks.
        if (sums.size() < counts.size()) sums.resize(counts.size(), 0);
        for (std::size_t i = 0; i < counts.size(); ++i) sums[i] += counts[i];
    }
    CopiesTotals totals;
    // The sums are kept in 64 bits up to here so that they can be capped instead of wrapping: two
    // rates of 3000000000 give 6000000000, which is stored as 4294967295.
    for (std::uint64_t sum : sums)
        totals.sumRates.push_back(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max())));
    totals.totalScore = ScoreOf(test, CountArray(totals.sumRates).data());
    return totals;
}

std::string CopiesText(const std::vector<CopyResult>& copies, const CopiesTotals& totals) {
    // The heading and the test are taken from the first copy, so there must be one.
    if (copies.empty()) return {};
    const TestKind test = copies.front().report.test;
    std::string text = PrintableText(copies.front().report.record.description) + "\n";
    for (std::size_t i = 0; i < copies.size(); ++i)
        text += "Copy " + std::to_string(i + 1) + ": " + copies[i].report.resultLine + "\n";
    // The result line's wording of the rates, without its score.
    const std::string line = ResultLine(test, 0, CountArray(totals.sumRates).data());
    // Cuts from the first opening to the last closing bracket, which keeps any brackets in
    // between. A wording without such a pair gives no "Sum" line, and the total still follows.
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open)
        text += "Sum: " + line.substr(open + 1, close - open - 1) + ".\n";
    text += "Total score (" + std::to_string(copies.size()) +
            (copies.size() == 1 ? " copy" : " copies") + "): " + std::to_string(totals.totalScore) +
            "\n";
    return text;
}

JsonValue CopiesJson(const std::vector<CopyResult>& copies, const CopiesTotals& totals) {
    // The header fields come from the first copy, so the list must not be empty; CopiesText has an
    // answer for that case, this does not.
    const RunReport& first = copies.front().report;
    JsonValue json = Header(first.test, first.record.description, first.seconds);
    json["start_time"] = Iso8601LocalTime(first.startTime);
    json["copy_count"] = copies.size();
    json["copies"] = JsonValue::array();
    for (std::size_t i = 0; i < copies.size(); ++i)
        json["copies"].push_back(CopyJson(i, copies[i]));
    json["sum_rates"] = JsonRateList(first.test, totals.sumRates);
    json["total_score"] = totals.totalScore;
    return json;
}

std::uint32_t ScorePerCopy(const ScalingRow& row) {
    if (row.copies == 0) return 0;
    // Adding half the divisor first rounds to the nearest whole score: 1001 over 3 copies is 1002
    // / 3 = 334, where plain division gives 333. The 64-bit sum cannot wrap for a total near the
    // 32-bit limit.
    return static_cast<std::uint32_t>((std::uint64_t{row.totals.totalScore} + row.copies / 2) /
                                      row.copies);
}

std::optional<double> Efficiency(const ScalingRow& row, const ScalingRow& oneCopy) {
    if (oneCopy.totals.totalScore == 0 || row.copies == 0) return std::nullopt;
    // Four copies with a total of 3600 against 1000 for one copy give 3600 / 4000 = 0.9. The
    // product is taken as a double, so it cannot wrap as a 32-bit one could.
    return static_cast<double>(row.totals.totalScore) /
           (static_cast<double>(row.copies) * oneCopy.totals.totalScore);
}

std::string OnlineCpusText(unsigned onlineCpus) {
    return std::to_string(onlineCpus) + (onlineCpus == 1 ? " online CPU" : " online CPUs");
}

std::string ScalingText(const ScalingReport& report) {
    std::string text = PrintableText(report.description) + "\n" + CategoryOf(report.test).name +
                       " test, " + std::to_string(report.seconds) +
                       (report.seconds == 1 ? " second" : " seconds") + " per run, " +
                       OnlineCpusText(report.onlineCpus) + "\n" +
                       "copies  total score  score per copy  efficiency\n";
    for (const ScalingRow& row : report.rows) {
        char line[96];
        // The widths match the column names in the heading above, so a change to one needs the
        // same change to the other. The first row is measured against itself and shows 100.0%, or
        // a dash when its total is 0.
        std::snprintf(line, sizeof line, "%6u  %11" PRIu32 "  %14" PRIu32 "  %10s\n", row.copies,
                      row.totals.totalScore, ScorePerCopy(row),
                      Percent(Efficiency(row, report.rows.front())).c_str());
        text += line;
    }
    // A single run has no spread to tell of, so the line appears from two runs on.
    if (report.oneCopyScores.size() > 1) {
        std::string scores;
        for (std::uint32_t score : report.oneCopyScores)
            scores += (scores.empty() ? "" : ", ") + std::to_string(score);
        char spread[32];
        std::snprintf(spread, sizeof spread, "%.1f %%", report.oneCopy.spreadPercent);
        text += "One copy: the median of " + std::to_string(report.oneCopyScores.size()) +
                " runs (" + scores + "), spread " + spread + "\n";
    }
    return text;
}

JsonValue ScalingJson(const ScalingReport& report) {
    JsonValue json = Header(report.test, report.description, report.seconds);
    json["online_cpus"] = report.onlineCpus;
    json["scaling"] = JsonValue::array();
    for (const ScalingRow& row : report.rows) {
        // The JSON gets the unrounded fraction, 0.9 rather than "90.0%", and null where the text
        // has a dash.
        const std::optional<double> efficiency = Efficiency(row, report.rows.front());
        json["scaling"].push_back(
            {{"copies", row.copies},
             {"total_score", row.totals.totalScore},
             {"score_per_copy", ScorePerCopy(row)},
             {"efficiency", efficiency ? JsonValue(*efficiency) : JsonValue(nullptr)},
             {"sum_rates", JsonRateList(report.test, row.totals.sumRates)},
             {"copy_scores", row.copyScores}});
    }
    // The median run is held counting from 0 and written counting from 1, so index 1 is written as
    // 2. Unlike the text line, this member is there for a single run too.
    json["one_copy_runs"] = {{"total_scores", report.oneCopyScores},
                             {"median_run", report.oneCopy.medianRun + 1},
                             {"spread_percent", report.oneCopy.spreadPercent}};
    return json;
}
