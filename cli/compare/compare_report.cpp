// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Builds the comparison report from two run files and puts its verdicts into words.
// BuildComparison pairs the tests by name: those with scores on both sides go through Compare, the
// others become one-sided entries. Compare gets each side's figures, then the rank test and the
// shift in per cent. Holm's adjustment needs the p-values of the whole family, so it runs after
// the last test is compared and may still withdraw a verdict. VerdictSentence is therefore meant
// for the finished report.
SideFigures Figures(const TestRuns& runs, std::vector<double>& sorted) {
    SideFigures side;
    side.runs = runs;
    sorted = runs.scores;
    std::sort(sorted.begin(), sorted.end());
    side.median = SortedMedian(sorted);
    side.medianInterval = IntervalOfMedian(sorted);
    // Drift is looked for in the scores as the runs gave them. The sorted copy would rise by
    // construction.
    side.drift = DriftOf(runs.scores, side.median);
    return side;
}

TestComparison Compare(const TestRuns& base, const TestRuns& next) {
    TestComparison test;
    test.test = base.test;
    // Sorted once here: the figures below find them sorted.
    std::vector<double> sortedBase, sortedNext;
    test.base = Figures(base, sortedBase);
    test.next = Figures(next, sortedNext);
    // The medians are already filled in for the report. The verdict keeps its default, TooFewRuns,
    // and `percent` and `rank` stay unset.
    if (base.scores.size() < kVerdictRuns || next.scores.size() < kVerdictRuns) return test;
    // The scale below divides by this median.
    if (test.base.median <= 0) {
        test.verdict = Verdict::NoBaseline;
        return test;
    }
    test.rank = MannWhitney(sortedBase, sortedNext);
    const ShiftEstimate shift = HodgesLehmann(sortedBase, sortedNext, test.rank);
    // With a BASE median of 200 the scale is 0.5, so a shift of 10 in score becomes 5 %.
    const double scale = 100 / test.base.median;
    // Copies the whole estimate to carry over its level, which is not scaled. The shift and both
    // ends are then overwritten in per cent.
    test.percent = shift;
    test.percent.shift = shift.shift * scale;
    test.percent.low = shift.low * scale;
    test.percent.high = shift.high * scale;
    test.verdict = !test.rank.claims     ? Verdict::NoDifference
                   : test.rank.nextAhead ? Verdict::Faster
                                         : Verdict::Slower;
    return test;
}

// True just for the tests whose `rank` and `percent` Compare has filled in. These make up the
// family.
bool Ranked(const TestComparison& test) {
    return test.verdict != Verdict::TooFewRuns && test.verdict != Verdict::NoBaseline;
}

// Holm's step-down adjustment: the i-th smallest of K p-values is taken
// K - i + 1 times, and never below the adjusted one before it. A claim
// then needs its adjusted p below 0.05.
void HoldFamilyLevel(std::vector<TestComparison>& tests, std::size_t family) {
    // Pointers are sorted instead of the tests, so the report keeps its order. They stay valid
    // because `tests` does not grow here.
    std::vector<TestComparison*> ranked;
    for (TestComparison& test : tests)
        if (Ranked(test)) ranked.push_back(&test);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto* a, const auto* b) { return a->rank.pValue < b->rank.pValue; });
    // For p-values 0.01, 0.03 and 0.04 in a family of 3, the products are 0.03, 0.06 and 0.04. The
    // last is raised to 0.06, the one before it, so only the first test keeps its claim.
    double adjusted = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        TestComparison& test = *ranked[i];
        adjusted =
            std::max(adjusted, std::min(1.0, static_cast<double>(family - i) * test.rank.pValue));
        test.adjustedP = adjusted;
        // The adjustment can only withdraw a claim, never add one. The interval stays as the test
        // alone gave it, which VerdictSentence explains through heldByFamily.
        if (test.verdict != Verdict::NoDifference && adjusted >= 0.05) {
            test.verdict = Verdict::NoDifference;
            test.heldByFamily = true;
        }
    }
}

OneSidedTest OneSided(const TestRuns& runs, bool inBase, const RunFile& other) {
    OneSidedTest test;
    test.test = runs.test;
    test.inBase = inBase;
    test.runs = runs.scores.size();
    test.skipReason = runs.skipReason;
    test.failed = runs.failed;
    // The other file may still list the test without scores, and then its failure or skip reason
    // is worth telling.
    if (const TestRuns* there = other.Find(runs.test)) {
        test.otherSkipReason = there->skipReason;
        test.otherFailed = there->failed;
    }
    return test;
}

// "95 %", or the lower level that the fewest runs allow, in whole per cent.
std::string LevelText(const ShiftEstimate& shift) {
    // Rounded down so that the level is not overstated: 0.938 is shown as 93 %.
    const double level = shift.level >= 0.95 ? 95 : std::floor(shift.level * 100);
    return std::to_string(static_cast<int>(level)) + " %";
}

// With tied scores the interval's end nearest 0 may be a difference of 0
// itself that the test still rejects: the interval is open there.
std::string NearEnd(double percent) {
    return (percent == 0 ? "just above " : "") + PercentText(percent);
}

}  // namespace

std::string PercentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", percent);
    const std::string shown = text;
    // A value such as -0.04 is printed as "-0.0", and the sign would suggest a difference that the
    // shown digits do not.
    return shown == "-0.0" ? "0.0" : shown;
}

CompareReport BuildComparison(const RunFile& base, const RunFile& next, const std::string& basePath,
                              const std::string& newPath) {
    CompareReport report;
    report.basePath = basePath;
    report.newPath = newPath;
    // A linear search instead of a set keeps the order of first sight and takes each name once.
    std::vector<std::string> names;
    for (const RunFile* file : {&base, &next})
        for (const TestRuns& runs : file->tests)
            if (std::find(names.begin(), names.end(), runs.test) == names.end())
                names.push_back(runs.test);
    const auto ran = [](const TestRuns* runs) { return runs && !runs->scores.empty(); };
    for (const std::string& name : names) {
        const TestRuns* inBase = base.Find(name);
        const TestRuns* inNew = next.Find(name);
        // Each name comes from one of the files, so at least one pointer is set, and a missing
        // `inNew` means `inBase` can be dereferenced. A test listed in both but run in neither
        // falls to the last branch and is described from NEW's side.
        if (ran(inBase) && ran(inNew))
            report.tests.push_back(Compare(*inBase, *inNew));
        else if (ran(inBase) || !inNew)
            report.oneSided.push_back(OneSided(*inBase, true, next));
        else
            report.oneSided.push_back(OneSided(*inNew, false, base));
    }
    report.family =
        static_cast<std::size_t>(std::count_if(report.tests.begin(), report.tests.end(), Ranked));
    // For a single test the adjusted p would equal its own, so adjustedP stays empty and the text
    // leaves it out.
    if (report.family > 1) HoldFamilyLevel(report.tests, report.family);
    return report;
}

bool FullLevel(const TestComparison& test) { return Ranked(test) && test.percent.level >= 0.95; }

std::string VerdictSentence(const TestComparison& test) {
    const ShiftEstimate& p = test.percent;
    switch (test.verdict) {
        case Verdict::Faster:
            return "NEW is " + PercentText(p.shift) + " % faster (" + LevelText(p) + " interval " +
                   NearEnd(p.low) + " % to " + PercentText(p.high) + " %)";
        case Verdict::Slower:
            // Slower is told in positive numbers, so the signs flip and the ends swap: a shift of
            // -10 with an interval from -15 to -5 reads 10.0 % slower, 5.0 % to 15.0 %.
            return "NEW is " + PercentText(-p.shift) + " % slower (" + LevelText(p) + " interval " +
                   NearEnd(-p.high) + " % to " + PercentText(-p.low) + " %)";
        case Verdict::NoDifference:
            if (test.heldByFamily)
                return "no difference that these runs can show beside the other tests: alone, "
                       "its " +
                       LevelText(p) + " interval " + PercentText(p.low) + " % to " +
                       PercentText(p.high) +
                       " % would claim one, but its adjusted p is not "
                       "below 0.05";
            // The level is named only when it is below 95 %.
            return "no difference that these runs can show: the " +
                   (p.level >= 0.95 ? std::string() : LevelText(p) + " ") + "interval is " +
                   PercentText(p.low) + " % to " + PercentText(p.high) + " %";
        case Verdict::NoBaseline:
            return "BASE's median score is 0, so no difference in per cent can be taken: "
                   "medians only";
        // Leaves the switch for the sentence below, which also gives the function a return on
        // every path.
        case Verdict::TooFewRuns:
            break;
    }
    return "a verdict needs at least " + std::to_string(kVerdictRuns) +
           " runs per side; these have " + std::to_string(test.base.runs.scores.size()) + " and " +
           std::to_string(test.next.runs.scores.size()) + ": medians only";
}
