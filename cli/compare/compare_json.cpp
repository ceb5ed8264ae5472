// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_json.h"

#include "cli/report/json_writer.h"
#include "kelvo_version.h"

namespace {

using json = JsonValue;

// Programs read these keys, so renaming one breaks them. TooFewRuns leaves the switch to share the
// last return, which also catches a value outside the enumeration. Having no default lets a
// compiler warn about a verdict added later without a key.
const char* VerdictKey(Verdict verdict) {
    switch (verdict) {
        case Verdict::Faster:
            return "faster";
        case Verdict::Slower:
            return "slower";
        case Verdict::NoDifference:
            return "no_difference";
        case Verdict::NoBaseline:
            return "no_baseline";
        case Verdict::TooFewRuns:
            break;
    }
    return "too_few_runs";
}

json Side(const SideFigures& figures) {
    const TestRuns& runs = figures.runs;
    // Starting as an array makes a side without notes show an empty list.
    json notes = json::array();
    for (const TestRuns::Note& note : runs.notes)
        notes.push_back({{"key", note.key}, {"text", note.text}, {"runs", note.runs}});
    // The null median_interval keeps the key present in each side, and it is replaced below once
    // an interval is known.
    json side = {{"runs", runs.scores.size()},
                 {"scores", runs.scores},
                 {"median", figures.median},
                 {"median_interval", nullptr},
                 {"descriptions", runs.descriptions},
                 {"run_seconds", runs.runSeconds},
                 {"notes", notes}};
    // Null means that drift was not tested. A side that was tested and held steady has an object
    // with "drifted" false instead, so the two cases must not be merged.
    side["drift"] = nullptr;
    if (figures.drift.tested)
        side["drift"] = {{"kendall_tau", figures.drift.tau},
                         {"p_value", figures.drift.pValue},
                         {"change_percent", figures.drift.changePercent},
                         {"drifted", figures.drift.drifted}};
    // Without an interval the side says how many runs one would need. That key is absent when the
    // interval is there.
    if (figures.medianInterval)
        side["median_interval"] = {{"low", figures.medianInterval->low},
                                   {"high", figures.medianInterval->high}};
    else
        side["median_interval_needs_runs"] = kRunsForMedianInterval;
    return side;
}

json Test(const TestComparison& test) {
    // These members are present for each verdict. The two "differ" flags compare the sides' whole
    // collections, so one description found on one side only is enough to make machines_differ
    // true.
    json object = {{"test", test.test},
                   {"base", Side(test.base)},
                   {"new", Side(test.next)},
                   {"verdict", VerdictKey(test.verdict)},
                   {"verdict_text", VerdictSentence(test)},
                   {"machines_differ", test.base.runs.descriptions != test.next.runs.descriptions},
                   {"run_lengths_differ", test.base.runs.runSeconds != test.next.runs.runSeconds}};
    // With these two verdicts the difference, its interval and the rank test are left out
    // altogether, so a reader must look at the verdict before asking for them.
    if (test.verdict == Verdict::TooFewRuns || test.verdict == Verdict::NoBaseline) return object;
    const ShiftEstimate& p = test.percent;
    object["difference_percent"] = p.shift;
    object["interval_percent"] = {{"low", p.low},
                                  {"high", p.high},
                                  {"level", p.level},
                                  {"method", p.exact ? "exact" : "normal"}};
    // The rank test names its own method, since its exact flag is separate from the interval's and
    // the two may differ.
    object["mann_whitney"] = {{"u", test.rank.u},
                              {"p_value", test.rank.pValue},
                              {"method", test.rank.exact ? "exact" : "normal"}};
    // This adds to the object assigned just above, so it has to come after it: assigning
    // mann_whitney later would drop the adjusted value.
    if (test.adjustedP) object["mann_whitney"]["holm_adjusted_p_value"] = *test.adjustedP;
    object["held_by_family"] = test.heldByFamily;
    return object;
}

json OneSided(const OneSidedTest& test) {
    json object = {
        {"test", test.test}, {"side", test.inBase ? "base" : "new"}, {"runs", test.runs}};
    // The four members from here on are written only when they apply, so a missing "failed" means
    // that the test did not fail on this side.
    if (!test.skipReason.empty()) object["skipped"] = test.skipReason;
    if (!test.otherSkipReason.empty()) object["other_side_skipped"] = test.otherSkipReason;
    if (test.failed) object["failed"] = true;
    if (test.otherFailed) object["other_side_failed"] = true;
    return object;
}

}  // namespace

// Builds the whole comparison as one value and turns it into a single line at the end. Both arrays
// keep the report's order and are written even when empty, so a reader can go through them without
// checking that they exist.
std::string CompareJson(const CompareReport& report) {
    json tests = json::array(), oneSided = json::array();
    for (const TestComparison& test : report.tests) tests.push_back(Test(test));
    for (const OneSidedTest& test : report.oneSided) oneSided.push_back(OneSided(test));
    const json object = {{"program", KELVO_PRODUCT_NAME}, {"base", report.basePath},
                         {"new", report.newPath},         {"tests", tests},
                         {"one_sided", oneSided},         {"tests_held_together", report.family}};
    return JsonLine(object);
}
