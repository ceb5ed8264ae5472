// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/slower_gate.h"

#include "cli/report/utf8_text.h"

namespace {

// Sorts a finished comparison for a pass-or-fail gate: one list names the tests whose slowdown is
// certain, the other explains the tests that cannot be judged. Both turn on FullLevel, so a test
// compared on both sides lands in at most one of them.
std::string WhyUnjudged(const TestComparison& test) {
    const std::string runs = std::to_string(test.base.runs.scores.size()) + " against " +
                             std::to_string(test.next.runs.scores.size()) + " runs";
    if (test.verdict == Verdict::TooFewRuns)
        return runs + " are too few for a verdict (at least " + std::to_string(kVerdictRuns) +
               " a side)";
    if (test.verdict == Verdict::NoBaseline) return "BASE's median score is 0";
    // The cast cuts the fraction off, so a level of 0.943 reads as 94 and one just short of 0.95
    // does not read as 95.
    return runs + " reach only a " + std::to_string(static_cast<int>(test.percent.level * 100)) +
           " % verdict, and the gate needs 95 %";
}

}  // namespace

std::vector<std::string> SlowerThanAllowed(const CompareReport& report, double percent) {
    std::vector<std::string> slower;
    // `high` is the end of the interval nearest to no change: with 5 allowed, -9 to -6 counts, -9
    // to -4 does not.
    for (const TestComparison& test : report.tests)
        if (test.verdict == Verdict::Slower && FullLevel(test) && test.percent.high < -percent)
            slower.push_back(test.test);
    return slower;
}

std::vector<std::string> UnjudgedTests(const CompareReport& report) {
    std::vector<std::string> unjudged;
    for (const TestComparison& test : report.tests)
        if (!FullLevel(test))
            unjudged.push_back(PrintableText(test.test) + ": " + WhyUnjudged(test));
    for (const OneSidedTest& test : report.oneSided) {
        // A test that BASE lacks or never ran leaves nothing to hold NEW against.
        if (!test.inBase || test.runs == 0) continue;
        const std::string why =
            test.otherFailed ? "it failed in NEW"
            : test.otherSkipReason.empty()
                ? "NEW has no runs of it"
                : "NEW skipped it (" + PrintableText(test.otherSkipReason) + ")";
        unjudged.push_back(PrintableText(test.test) + ": " + why);
    }
    return unjudged;
}
