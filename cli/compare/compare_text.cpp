// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_text.h"

#include <cmath>
#include <cstdio>

#include "cli/report/utf8_text.h"

namespace {

// Text from the files may hold anything: shown as the terminal's rule allows.
std::string Quoted(const std::string& text) { return "\"" + PrintableText(text) + "\""; }

std::string RunsText(std::size_t runs) {
    return std::to_string(runs) + (runs == 1 ? " run" : " runs");
}

std::string SideLine(const char* side, const SideFigures& figures) {
    std::string line = std::string("  ") + side + " median " + ScoreText(figures.median) + " of " +
                       RunsText(figures.runs.scores.size());
    if (figures.medianInterval)
        line += " (95 % interval of the median " + ScoreText(figures.medianInterval->low) + " to " +
                ScoreText(figures.medianInterval->high) + ")";
    else
        line += " (a 95 % interval of the median needs at least " +
                std::to_string(kRunsForMedianInterval) + " runs)";
    return line + "\n";
}

std::string PValueText(double p) {
    if (p < 0.0001) return "p < 0.0001";
    char text[32];
    std::snprintf(text, sizeof text, "p = %.4f", p);
    return text;
}

std::string RankLine(const TestComparison& test) {
    return "  Mann-Whitney U = " + ScoreText(test.rank.u) + " of " +
           std::to_string(test.base.runs.scores.size() * test.next.runs.scores.size()) +
           " pairs, two-sided " + PValueText(test.rank.pValue) +
           (test.rank.exact ? " (exact)" : " (normal approximation)") + "\n";
}

template <typename T, typename Show>
std::string Listed(const std::vector<T>& values, Show show) {
    std::string list;
    for (const T& value : values) list += (list.empty() ? "" : ", ") + show(value);
    return list;
}

std::string DifferenceLines(const TestComparison& test) {
    std::string lines;
    const TestRuns &base = test.base.runs, &next = test.next.runs;
    if (base.precise)
        lines +=
            "  Compared by precise_score, the score over rates of completed cycles, which both "
            "sides carry.\n";
    if (base.descriptions != next.descriptions)
        lines += "  The machines differ: BASE " + Listed(base.descriptions, Quoted) + ", NEW " +
                 Listed(next.descriptions, Quoted) + "; that is what comparing machines means.\n";
    const auto seconds = [](double s) { return ScoreText(s) + " s"; };
    if (base.runSeconds != next.runSeconds)
        lines += "  The run lengths differ: BASE " + Listed(base.runSeconds, seconds) + ", NEW " +
                 Listed(next.runSeconds, seconds) + ".\n";
    for (const auto& [side, runs] : {std::pair{"BASE", &base}, std::pair{"NEW", &next}})
        for (const TestRuns::Note& note : runs->notes)
            lines += std::string("  Note in ") + side + " (" + std::to_string(note.runs) + " of " +
                     RunsText(runs->scores.size()) +
                     (note.textsDiffer ? "; in the first one's words" : "") +
                     "): " + PrintableText(note.text) + "\n";
    return lines;
}

std::string TestLines(const TestComparison& test) {
    std::string lines = PrintableText(test.test) + ": " + VerdictSentence(test) + "\n";
    lines += SideLine("BASE", test.base);
    lines += SideLine("NEW ", test.next);
    if (test.verdict != Verdict::TooFewRuns && test.verdict != Verdict::NoBaseline)
        lines += RankLine(test);
    return lines + DifferenceLines(test);
}

std::string OneSidedLine(const OneSidedTest& test) {
    const char* side = test.inBase ? "BASE" : "NEW";
    const char* other = test.inBase ? "NEW" : "BASE";
    std::string line = PrintableText(test.test) + ": ";
    if (test.runs == 0)
        line += std::string("skipped in ") + side + " (" + PrintableText(test.skipReason) + ")" +
                (test.otherSkipReason.empty() ? std::string(", absent from ") + other
                                              : std::string(" and in ") + other);
    else {
        line += std::string("only in ") + side + " (" + RunsText(test.runs) + ")";
        if (!test.otherSkipReason.empty())
            line += std::string("; ") + other + " skipped it (" +
                    PrintableText(test.otherSkipReason) + ")";
    }
    return line + ": not compared\n";
}

}  // namespace

std::string ScoreText(double score) {
    char text[32];
    std::snprintf(text, sizeof text, score == std::floor(score) ? "%.0f" : "%.1f", score);
    return text;
}

std::string CompareText(const CompareReport& report) {
    std::string text = "BASE: " + PrintableText(report.basePath) +
                       "\nNEW:  " + PrintableText(report.newPath) + "\n";
    for (const TestComparison& test : report.tests) text += "\n" + TestLines(test);
    if (!report.oneSided.empty()) text += "\n";
    for (const OneSidedTest& test : report.oneSided) text += OneSidedLine(test);
    return text;
}
