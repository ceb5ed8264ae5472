// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_text.h"

#include <cmath>
#include <cstdio>

#include "cli/report/utf8_text.h"
#include "cli/stats/median_interval.h"

namespace {

// Text from the files may hold anything: shown as the terminal's rule allows.
std::string Quoted(const std::string& text) { return "\"" + PrintableText(text) + "\""; }

std::string RunsText(std::size_t runs) {
    return std::to_string(runs) + (runs == 1 ? " run" : " runs");
}

// `side` is printed as given, so the caller pads it to line up the two sides.
std::string SideLine(const char* side, const SideFigures& figures) {
    std::string line = std::string("  ") + side + " median " + ScoreText(figures.median) + " of " +
                       RunsText(figures.runs.scores.size());
    // With too few runs there is no interval, and the line says how many it would take.
    if (figures.medianInterval)
        line += " (95 % interval of the median " + ScoreText(figures.medianInterval->low) + " to " +
                ScoreText(figures.medianInterval->high) + ")";
    else
        line += " (a 95 % interval of the median needs at least " +
                std::to_string(kRunsForMedianInterval) + " runs)";
    return line + "\n";
}

// Other programs' CPU use or the host's steal, in CPUs, that differs by
// this much between the sides' medians is named.
constexpr double kConditionsDiffer = 0.5;

std::string TauText(double tau) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", tau);
    return text;
}

std::string CpusText(double cpus) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", cpus);
    return text;
}

// Four decimals would turn 0.00003 into 0.0000, which reads as impossible, so smaller values are
// given as a bound.
std::string PValueText(double p) {
    if (p < 0.0001) return "p < 0.0001";
    char text[32];
    std::snprintf(text, sizeof text, "p = %.4f", p);
    return text;
}

// Every run of one side is paired with every run of the other: 5 and 4 runs make 20 pairs. U can
// end in .5, as a tie counts half, and ScoreText then shows the decimal. Call it only for a test
// that has a rank test, otherwise it prints defaults.
std::string RankLine(const TestComparison& test) {
    return "  Mann-Whitney U = " + ScoreText(test.rank.u) + " of " +
           std::to_string(test.base.runs.scores.size() * test.next.runs.scores.size()) +
           " pairs, two-sided " + PValueText(test.rank.pValue) +
           (test.rank.exact ? " (exact)" : " (normal approximation)") +
           (test.adjustedP ? ", adjusted " + PValueText(*test.adjustedP) : std::string()) + "\n";
}

// Gives an empty string without drift, so callers can append it unasked. The sign goes into the
// verb: -3.2 becomes "fell 3.2 %".
std::string DriftLine(const char* side, const RunDrift& drift) {
    if (!drift.drifted) return "";
    return std::string("  ") + side + "'s runs " + (drift.changePercent < 0 ? "fell " : "rose ") +
           PercentText(std::fabs(drift.changePercent)) +
           " % from their first half to their second (Kendall's tau " + TauText(drift.tau) + ", " +
           PValueText(drift.pValue) +
           "): the machine changed while they ran, so the verdict may be the machine's.\n";
}

// A measure of the runs' conditions that the two sides saw differently.
std::string ConditionLine(const std::vector<double>& base, const std::vector<double>& next,
                          const char* what) {
    // A side that recorded no such measure has no median to compare, so nothing is said.
    if (base.empty() || next.empty()) return "";
    const double inBase = SampleMedian(base), inNew = SampleMedian(next);
    // Medians of 0.2 and 0.6 CPUs pass in silence, 0.2 and 1.0 are named.
    if (std::fabs(inBase - inNew) < kConditionsDiffer) return "";
    return std::string("  The sides ran under other conditions: ") + what + " " + CpusText(inBase) +
           " CPUs in BASE's runs and " + CpusText(inNew) +
           " in NEW's (medians), which moves scores as a change would.\n";
}

// Joins the values with commas, each turned into text by `show`. An empty list gives an empty
// string, which is why MachinesText handles that case itself.
template <typename T, typename Show>
std::string Listed(const std::vector<T>& values, Show show) {
    std::string list;
    for (const T& value : values) list += (list.empty() ? "" : ", ") + show(value);
    return list;
}

// A run saved without a description still names its side.
std::string MachinesText(const std::vector<std::string>& descriptions) {
    return descriptions.empty() ? "(no description)" : Listed(descriptions, Quoted);
}

// Collects whatever could explain a difference other than the programs compared: drift,
// conditions, machines, run lengths and notes. Each part adds full lines or nothing, so two sides
// alike in all of them give an empty string.
std::string DifferenceLines(const TestComparison& test) {
    std::string lines = DriftLine("BASE", test.base.drift) + DriftLine("NEW", test.next.drift);
    const TestRuns &base = test.base.runs, &next = test.next.runs;
    // Only BASE's flag is asked although the sentence speaks for both sides, so the two must be
    // switched together.
    if (base.precise)
        lines +=
            "  Compared by precise_score, the score over rates of completed cycles, which both "
            "sides carry.\n";
    lines += ConditionLine(base.otherCpus, next.otherCpus, "other programs used");
    lines += ConditionLine(base.stealCpus, next.stealCpus, "the host took (steal)");
    // Vectors compare entry by entry: another order or count of descriptions is a difference too.
    if (base.descriptions != next.descriptions)
        lines += "  The machines differ: BASE " + MachinesText(base.descriptions) + ", NEW " +
                 MachinesText(next.descriptions) + "; that is what comparing machines means.\n";
    const auto seconds = [](double s) { return ScoreText(s) + " s"; };
    if (base.runSeconds != next.runSeconds)
        lines += "  The run lengths differ: BASE " + Listed(base.runSeconds, seconds) + ", NEW " +
                 Listed(next.runSeconds, seconds) + ".\n";
    // The pairs hold pointers, so the runs are not copied for the loop.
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
    // For the other two verdicts `rank` was never computed, and its defaults would look like a
    // result.
    if (test.verdict != Verdict::TooFewRuns && test.verdict != Verdict::NoBaseline)
        lines += RankLine(test);
    return lines + DifferenceLines(test);
}

// What one side holds of a test that only it ran, or that neither did.
std::string HeldText(const OneSidedTest& test, const std::string& side) {
    if (test.failed) return "failed in " + side;
    if (test.runs == 0) return "skipped in " + side + " (" + PrintableText(test.skipReason) + ")";
    return "only in " + side + " (" + RunsText(test.runs) + ")";
}

// A failure is told before a skip reason. Absence is spelled out only when this side has no runs
// either, because otherwise HeldText has already said "only in".
std::string OtherText(const OneSidedTest& test, const std::string& other) {
    if (test.otherFailed) return "; it failed in " + other;
    if (!test.otherSkipReason.empty())
        return "; " + other + " skipped it (" + PrintableText(test.otherSkipReason) + ")";
    return test.runs == 0 ? ", absent from " + other : "";
}

// The two helpers get opposite sides: for a test held in BASE, the first speaks of BASE and the
// second of NEW.
std::string OneSidedLine(const OneSidedTest& test) {
    return PrintableText(test.test) + ": " + HeldText(test, test.inBase ? "BASE" : "NEW") +
           OtherText(test, test.inBase ? "NEW" : "BASE") + ": not compared\n";
}

}  // namespace

std::string ScoreText(double score) {
    char text[32];
    // The median of 101 and 102 is shown as 101.5, that of 101 and 103 as 102. Any other fraction
    // is rounded to one decimal.
    std::snprintf(text, sizeof text, score == std::floor(score) ? "%.0f" : "%.1f", score);
    return text;
}

// Puts the parts in reading order: the two paths, a block per compared test set off by an empty
// line, the note on Holm's method, then one line for each test that was not compared. The names
// and reasons taken from the files go through PrintableText on the way.
std::string CompareText(const CompareReport& report) {
    std::string text = "BASE: " + PrintableText(report.basePath) +
                       "\nNEW:  " + PrintableText(report.newPath) + "\n";
    for (const TestComparison& test : report.tests) text += "\n" + TestLines(test);
    // The same condition under which BuildComparison adjusts the p-values, so the note appears
    // just when the rank lines can show adjusted ones.
    if (report.family > 1)
        text += "\nHolm's method holds the " + std::to_string(report.family) +
                " tests compared at 95 % together: a test claims a difference only when its "
                "adjusted p is below 0.05.\n";
    // One empty line sets off the whole group, whose entries take a line each.
    if (!report.oneSided.empty()) text += "\n";
    for (const OneSidedTest& test : report.oneSided) text += OneSidedLine(test);
    return text;
}
