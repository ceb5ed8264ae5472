// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

SideFigures Figures(const TestRuns& runs) {
    SideFigures side;
    side.runs = runs;
    side.median = SampleMedian(runs.scores);
    side.medianInterval = IntervalOfMedian(runs.scores);
    return side;
}

TestComparison Compare(const TestRuns& base, const TestRuns& next) {
    TestComparison test;
    test.test = base.test;
    test.base = Figures(base);
    test.next = Figures(next);
    if (base.scores.size() < kVerdictRuns || next.scores.size() < kVerdictRuns) return test;
    if (test.base.median <= 0) {
        test.verdict = Verdict::NoBaseline;
        return test;
    }
    const ShiftEstimate shift = HodgesLehmann(base.scores, next.scores);
    const double scale = 100 / test.base.median;
    test.percent = shift;
    test.percent.shift = shift.shift * scale;
    test.percent.low = shift.low * scale;
    test.percent.high = shift.high * scale;
    test.rank = MannWhitney(base.scores, next.scores);
    test.verdict = test.percent.low > 0    ? Verdict::Faster
                   : test.percent.high < 0 ? Verdict::Slower
                                           : Verdict::NoDifference;
    return test;
}

OneSidedTest OneSided(const TestRuns& runs, bool inBase, const RunFile& other) {
    OneSidedTest test;
    test.test = runs.test;
    test.inBase = inBase;
    test.runs = runs.scores.size();
    test.skipReason = runs.skipReason;
    if (const TestRuns* there = other.Find(runs.test)) test.otherSkipReason = there->skipReason;
    return test;
}

// "95 %", or the lower level that the fewest runs allow, in whole per cent.
std::string LevelText(const ShiftEstimate& shift) {
    const double level = shift.level >= 0.95 ? 95 : std::floor(shift.level * 100);
    return std::to_string(static_cast<int>(level)) + " %";
}

}  // namespace

std::string PercentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", percent);
    const std::string shown = text;
    return shown == "-0.0" ? "0.0" : shown;
}

CompareReport BuildComparison(const RunFile& base, const RunFile& next, const std::string& basePath,
                              const std::string& newPath) {
    CompareReport report;
    report.basePath = basePath;
    report.newPath = newPath;
    std::vector<std::string> names;
    for (const RunFile* file : {&base, &next})
        for (const TestRuns& runs : file->tests)
            if (std::find(names.begin(), names.end(), runs.test) == names.end())
                names.push_back(runs.test);
    const auto ran = [](const TestRuns* runs) { return runs && !runs->scores.empty(); };
    for (const std::string& name : names) {
        const TestRuns* inBase = base.Find(name);
        const TestRuns* inNew = next.Find(name);
        if (ran(inBase) && ran(inNew))
            report.tests.push_back(Compare(*inBase, *inNew));
        else if (ran(inBase) || !inNew)
            report.oneSided.push_back(OneSided(*inBase, true, next));
        else
            report.oneSided.push_back(OneSided(*inNew, false, base));
    }
    return report;
}

std::string VerdictSentence(const TestComparison& test) {
    const ShiftEstimate& p = test.percent;
    switch (test.verdict) {
        case Verdict::Faster:
            return "NEW is " + PercentText(p.shift) + " % faster (" + LevelText(p) + " interval " +
                   PercentText(p.low) + " % to " + PercentText(p.high) + " %)";
        case Verdict::Slower:
            return "NEW is " + PercentText(-p.shift) + " % slower (" + LevelText(p) + " interval " +
                   PercentText(-p.high) + " % to " + PercentText(-p.low) + " %)";
        case Verdict::NoDifference:
            return "no difference that these runs can show: the " +
                   (p.level >= 0.95 ? std::string() : LevelText(p) + " ") + "interval is " +
                   PercentText(p.low) + " % to " + PercentText(p.high) + " %";
        case Verdict::NoBaseline:
            return "BASE's median score is 0, so no difference in per cent can be taken: "
                   "medians only";
        case Verdict::TooFewRuns:
            break;
    }
    return "a verdict needs at least " + std::to_string(kVerdictRuns) +
           " runs per side; these have " + std::to_string(test.base.runs.scores.size()) + " and " +
           std::to_string(test.next.runs.scores.size()) + ": medians only";
}
