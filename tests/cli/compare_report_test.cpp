// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_report.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/compare/compare_json.h"
#include "cli/compare/compare_plot.h"
#include "cli/compare/compare_text.h"
#include "cli/compare/slower_gate.h"
#include "cli/report/json_text.h"

namespace {

// Builds both sides in memory, without reading files, and checks what is concluded from them.
// BuildComparison turns two RunFile values into a CompareReport; the verdict sentence, the text,
// the JSON, the picture and the --fail-if-slower gate are then all derived from that report. Side
// fills in a single cpu test with one description and a run length of 10 s, and tests that need
// notes, failures or more tests change its result before the comparison is built. Expected figures
// are worked out by hand in the comments beside the cases.
RunFile Side(const std::vector<double>& scores, const std::string& description = "[ A ]") {
    TestRuns runs;
    runs.test = "cpu";
    runs.scores = scores;
    runs.descriptions = {description};
    runs.runSeconds = {10};
    return RunFile{{runs}};
}

// Both sides get the same description and run length, so the scores are all that can differ.
CompareReport Report(const std::vector<double>& base, const std::vector<double>& next) {
    return BuildComparison(Side(base), Side(next), "base.json", "new.json");
}

// Figures worked out by hand: the shift and interval ends of the pair
// differences, over BASE's median.
TEST(CompareVerdict, SaysInWordsWhatTheRunsShow) {
    // The sentences are compared whole. In the slower case the figures are given without a sign,
    // as the word already says the direction. A side with fewer than 3 runs gets no verdict even
    // if the other has 5, and a BASE median of 0 is refused because the percentages divide by it.
    const struct {
        std::vector<double> base, next;
        Verdict verdict;
        std::string sentence;
    } cases[] = {
        // Differences 6 .. 14 in counts 1 2 3 4 5 4 3 2 1: shift 10, interval
        // 7 to 13 (3rd and 23rd); over 22: 45.45 %, 31.82 % to 59.09 %.
        {{20, 21, 22, 23, 24},
         {30, 31, 32, 33, 34},
         Verdict::Faster,
         "NEW is 45.5 % faster (95 % interval 31.8 % to 59.1 %)"},
        {{20, 21, 22, 23, 24},
         {10, 11, 12, 13, 14},
         Verdict::Slower,
         "NEW is 45.5 % slower (95 % interval 31.8 % to 59.1 %)"},
        // Identical: differences -7 .. 7 in counts 8 - |d|, the 14th -3 and the
        // 51st 3, over 103.5: 2.90 %.
        {{100, 101, 102, 103, 104, 105, 106, 107},
         {107, 106, 105, 104, 103, 102, 101, 100},
         Verdict::NoDifference,
         "no difference that these runs can show: the interval is -2.9 % to 2.9 %"},
        // 3 against 3: differences 8 .. 12, the widest interval holds 90 %;
        // over 101: 9.90 %, 7.92 % to 11.88 %.
        {{100, 101, 102},
         {110, 111, 112},
         Verdict::Faster,
         "NEW is 9.9 % faster (90 % interval 7.9 % to 11.9 %)"},
        {{100, 101},
         {110, 111, 112, 113, 114},
         Verdict::TooFewRuns,
         "a verdict needs at least 3 runs per side; these have 2 and 5: medians only"},
        {{0, 0, 0},
         {1, 2, 3},
         Verdict::NoBaseline,
         "BASE's median score is 0, so no difference in per cent can be taken: medians only"},
    };
    for (const auto& c : cases) {
        const CompareReport report = Report(c.base, c.next);
        // The next lines index the first test, so the count is asserted and not just expected.
        ASSERT_EQ(report.tests.size(), 1u);
        EXPECT_EQ(report.tests[0].verdict, c.verdict) << c.sentence;
        EXPECT_EQ(VerdictSentence(report.tests[0]), c.sentence);
    }
}

// Tied scores: verdict, interval and p come from the one normal
// approximation, so a claim is made exactly when p < 0.05, and the interval
// holds 0 exactly when none is.
TEST(CompareVerdict, AgreesWithThePValueOnTiedRuns) {
    // Hand-worked (see the statistics tests): U = 2, p = 0.0356, the 3rd
    // difference a tied 0 that the test rejects, over BASE's median 12.
    const CompareReport tied = Report({10, 11, 12, 13, 14}, {13, 14, 15, 16, 17});
    // The 13th of the 25 sorted differences is 3, and 3 / 12 = 25 %; the 23rd is 6, which gives 50
    // %. The lower end is a difference of 0 that the test rejects, so it is worded as just above
    // 0.0 %: a plain 0.0 % would seem to contradict the claim.
    EXPECT_EQ(VerdictSentence(tied.tests[0]),
              "NEW is 25.0 % faster (95 % interval just above 0.0 % to 50.0 %)");
    // 10 against 12 runs of scores 100 to 105, and other tied sizes, NEW's
    // scores lifted by 0 to 3 points.
    std::uint32_t seed = 1;
    // A small fixed generator, so that the same scores are drawn on each run and platform. The
    // unsigned 32-bit arithmetic wraps by design. The upper half of the state is used, and the
    // remainder gives 0 to spread - 1, so draw(6) yields 0 to 5.
    const auto draw = [&seed](int spread) {
        seed = seed * 1103515245 + 12345;
        return static_cast<double>((seed >> 16) % static_cast<std::uint32_t>(spread));
    };
    // Count how often each outcome occurs, so that the loop cannot pass by meeting just one of
    // them.
    int claims = 0, none = 0;
    // Three pairs of sizes, four lifts and 40 rounds make 480 comparisons.
    for (const auto& [m, n] : {std::pair{10, 12}, std::pair{6, 6}, std::pair{25, 8}})
        for (int lift = 0; lift <= 3; ++lift)
            for (int round = 0; round < 40; ++round) {
                std::vector<double> base, next;
                // With six possible values, ten or more scores must repeat; this keeps the samples
                // tied.
                for (int i = 0; i < m; ++i) base.push_back(100 + draw(6));
                for (int i = 0; i < n; ++i) next.push_back(100 + draw(6) + lift);
                const TestComparison test = Report(base, next).tests[0];
                // Makes sure the case really went through the normal approximation. An exact p
                // would mean that the draw had no ties and tested something else.
                ASSERT_FALSE(test.rank.exact);
                // Both sides have at least 6 runs and BASE's median is at least 100, so too few
                // runs and a missing baseline cannot occur, and what is left besides no difference
                // is a claim.
                const bool claimed = test.verdict != Verdict::NoDifference;
                EXPECT_EQ(claimed, test.rank.pValue < 0.05) << m << "x" << n << " " << round;
                // A claim may have an end at exactly 0, as in the hand-worked case above, so the
                // comparison allows equality. Without a claim, 0 must lie within the interval.
                if (claimed)
                    EXPECT_TRUE(test.verdict == Verdict::Faster ? test.percent.low >= 0
                                                                : test.percent.high <= 0);
                else
                    EXPECT_TRUE(test.percent.low <= 0 && test.percent.high >= 0);
                (claimed ? claims : none) += 1;
            }
    EXPECT_GT(claims, 50);  // both kinds of case are met
    EXPECT_GT(none, 50);
}

// SlowerThanAllowed lists the tests whose slowdown is shown to exceed the limit, and UnjudgedTests
// lists those the gate can say nothing about. The two are checked together, since an empty first
// list means a pass only if the second is empty too.
TEST(CompareVerdict, FailsOnlyOnA95PerCentVerdictBeyondTheAllowedSlowdown) {
    // Slower by 45.5 %, interval 31.8 % to 59.1 %.
    const CompareReport slower = Report({20, 21, 22, 23, 24}, {10, 11, 12, 13, 14});
    // The lower end of the interval decides: 7 / 22 = 31.8 %, so a limit of 30 is exceeded and one
    // of 31.9 is not, although the estimate is 45.5 %.
    const std::pair<double, bool> cases[] = {{0, true}, {30, true}, {31.9, false}, {50, false}};
    for (const auto& [percent, fails] : cases)
        EXPECT_EQ(SlowerThanAllowed(slower, percent).size(), fails ? 1u : 0u) << percent;
    EXPECT_TRUE(UnjudgedTests(slower).empty());
    // None of these counts as too slow, even with a limit of 0: a faster NEW, equal sides, too few
    // runs, and a slowdown shown at 90 % alone.
    for (const CompareReport& report :
         {Report({20, 21, 22, 23, 24}, {30, 31, 32, 33, 34}),
          Report({100, 101, 102, 103}, {100, 101, 102, 103}), Report({20, 21}, {10, 11, 12}),
          Report({100, 101, 102}, {90, 91, 92})})
        EXPECT_TRUE(SlowerThanAllowed(report, 0).empty());
    // What the gate cannot judge fails it: too few runs for 95 % (3 against
    // 3 reach 90 %), and a test of BASE that NEW lacks or failed.
    RunFile base = Side({20, 21, 22, 23, 24}), next = Side({10, 11, 12, 13, 14});
    for (const char* test : {"fpu", "2d"}) {
        // Copies the cpu test under another name. push_back may take an element of its own vector,
        // even when the vector has to grow.
        base.tests.push_back(base.tests[0]);
        base.tests.back().test = test;
    }
    // NEW gets a failed 2d and no fpu at all, the two ways in which a test that BASE has runs of
    // can be missing.
    next.tests.push_back(TestRuns{});
    next.tests.back().test = "2d";
    next.tests.back().failed = true;
    // cpu was judged, so it is not listed although it is slower. The others come in BASE's order.
    EXPECT_EQ(UnjudgedTests(BuildComparison(base, next, "a", "b")),
              (std::vector<std::string>{"fpu: NEW has no runs of it", "2d: it failed in NEW"}));
    // With 3 against 3 runs the smallest two-sided p is 2 / C(6,3) = 2 / 20 = 0.1, so not even
    // fully separated scores can reach 95 %.
    EXPECT_EQ(UnjudgedTests(Report({100, 101, 102}, {90, 91, 92})),
              (std::vector<std::string>{
                  "cpu: 3 against 3 runs reach only a 90 % verdict, and the gate needs 95 %"}));
    EXPECT_EQ(UnjudgedTests(Report({20, 21}, {10, 11, 12})),
              (std::vector<std::string>{
                  "cpu: 2 against 3 runs are too few for a verdict (at least 3 a side)"}));
}

// Three tests at once: p = 2/252, 8/252 and 174/252 (U = 0, 2 and 10 of 25
// pairs); Holm takes them 3, 2 and 1 times: 0.0238, 0.0635, 0.6905. The
// second, a claim alone, is none in the family.
TEST(CompareVerdict, HoldsTheFamilysLevelOverSeveralTests) {
    RunFile base, next;
    // Adds a test with nothing but a name and scores, as the level of the family depends on no
    // more than these.
    const auto add = [](RunFile& file, const char* test, std::vector<double> scores) {
        TestRuns runs;
        runs.test = test;
        runs.scores = std::move(scores);
        file.tests.push_back(runs);
    };
    add(base, "cpu", {10, 20, 30, 40, 50});
    add(next, "cpu", {60, 70, 80, 90, 100});
    add(base, "fpu", {10, 20, 30, 40, 50});
    // 35 lies below BASE's 40 and 50, which are the 2 pairs that make U = 2.
    add(next, "fpu", {35, 55, 60, 70, 80});
    add(base, "hdd", {10, 30, 50, 70, 90});
    // The sides alternate, so BASE is ahead in 0 + 1 + 2 + 3 + 4 = 10 pairs.
    add(next, "hdd", {20, 40, 60, 80, 100});
    const CompareReport report = BuildComparison(base, next, "a", "b");
    ASSERT_EQ(report.tests.size(), 3u);
    // The family is the number of tests compared, and it sets the factor for the smallest p.
    EXPECT_EQ(report.family, 3u);
    // 252 is C(10,5), the ways to split ten scores into two sides of five. The smallest p is
    // multiplied by 3, the next by 2, the largest by 1.
    const double adjusted[] = {3 * 2.0 / 252, 2 * 8.0 / 252, 174.0 / 252};
    const Verdict verdicts[] = {Verdict::Faster, Verdict::NoDifference, Verdict::NoDifference};
    for (std::size_t i = 0; i < 3; ++i) {
        // The adjusted p is optional, so it is checked before it is dereferenced.
        ASSERT_TRUE(report.tests[i].adjustedP);
        EXPECT_NEAR(*report.tests[i].adjustedP, adjusted[i], 1e-12) << i;
        EXPECT_EQ(report.tests[i].verdict, verdicts[i]) << i;
    }
    // heldByFamily marks a claim that was lost to the adjustment: fpu has p = 0.0317 alone but
    // 0.0635 in the family. rank.claims keeps the answer for the test alone, which the report
    // needs to explain the difference.
    EXPECT_TRUE(report.tests[1].heldByFamily);
    EXPECT_TRUE(report.tests[1].rank.claims);
    const std::string text = CompareText(report);
    for (const char* line :
         {"fpu: no difference that these runs can show beside the other tests: alone, its 95 % "
          "interval ",
          "  Mann-Whitney U = 2 of 25 pairs, two-sided p = 0.0317 (exact), adjusted p = 0.0635\n",
          "\nHolm's method holds the 3 tests compared at 95 % together: a test claims a "
          "difference only when its adjusted p is below 0.05.\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
    // With a single test there is nothing to adjust for, so the explanation is left out.
    EXPECT_EQ(CompareText(Report({1, 2, 3}, {4, 5, 6})).find("Holm"), std::string::npos);
}

TEST(CompareText, NamesOtherMachinesRunLengthsNotesAndOneSidedTests) {
    // The description holds an escape byte, which could change the colours of a terminal. The text
    // must show U+FFFD in its place, the bytes EF BF BD below, and leave the rest as it is.
    RunFile base = Side({20, 21, 22, 23, 24}, "[ Old \x1b[31m ]");
    // These are the scores 30 to 34 in a mixed order: the verdict does not depend on the order,
    // but the check for a trend over the runs does.
    RunFile next = Side({32, 30, 34, 31, 33}, "[ New ]");
    next.tests[0].runSeconds = {30};
    // The fields are the key, the text, the number of runs and whether their texts differ. The
    // last one brings in the words about the first one's text.
    base.tests[0].notes = {{"other_load", "Other programs used 1.5 CPUs", 2, true}};
    TestRuns hdd;
    hdd.test = "hdd";
    // In BASE hdd failed, so it has scores on one side alone and must be listed as not compared,
    // with that failure as the reason.
    hdd.scores = {5, 6, 7};
    next.tests.push_back(hdd);
    TestRuns skipped;
    skipped.test = "2d";
    // A skip on one side with the test absent from the other: the line has to state both.
    skipped.skipReason = "no display";
    base.tests.push_back(skipped);
    TestRuns failed;
    failed.test = "hdd";
    failed.failed = true;
    base.tests.push_back(failed);
    // The lists need not have one value per run, as not each run measures this. The medians are
    // 2.0 here and 6.3 for NEW, a gap large enough to be named.
    base.tests[0].otherCpus = {2.0, 2.2, 1.9};
    next.tests[0].otherCpus = {6.3, 6.1, 6.5};
    base.tests[0].stealCpus = {0.1, 0.1};
    next.tests[0].stealCpus = {0.3};  // too small a change to name
    const std::string text = CompareText(BuildComparison(base, next, "a.json", "b.json"));
    for (const char* line : {
             "BASE: a.json\nNEW:  b.json\n",
             "cpu: NEW is 45.5 % faster (95 % interval 31.8 % to 59.1 %)\n",
             "  BASE median 22 of 5 runs (a 95 % interval of the median needs at least 6 runs)\n",
             "  Mann-Whitney U = 0 of 25 pairs, two-sided p = 0.0079 (exact)\n",
             "  The machines differ: BASE \"[ Old \xEF\xBF\xBD[31m ]\", NEW \"[ New ]\"; that is "
             "what comparing machines means.\n",
             "  The run lengths differ: BASE 10 s, NEW 30 s.\n",
             "  Note in BASE (2 of 5 runs; in the first one's words): Other programs used 1.5 "
             "CPUs\n",
             "2d: skipped in BASE (no display), absent from NEW: not compared\n",
             "hdd: only in NEW (3 runs); it failed in BASE: not compared\n",
             // 20 .. 24 in run order: no run falls (S = 10, p = 2/120), from a
             // median of 20.5 to 23.5, 3 / 22 of the median.
             "  BASE's runs rose 13.6 % from their first half to their second (Kendall's tau "
             "1.00, p = 0.0167): the machine changed while they ran, so the verdict may be the "
             "machine's.\n",
             "  The sides ran under other conditions: other programs used 2.0 CPUs in BASE's runs "
             "and 6.3 in NEW's (medians), which moves scores as a change would.\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
    // The change in stealCpus from 0.1 to 0.3 must not produce a line.
    EXPECT_EQ(text.find("the host took"), std::string::npos) << text;
    // These words would open a warning about a trend in NEW. The line on conditions says "in NEW's
    // (medians)", so it does not match by accident.
    EXPECT_EQ(text.find("NEW's runs"), std::string::npos) << text;  // S = 2 of 10 pairs
}

TEST(CompareText, NamesASideWhoseRunsHaveNoDescription) {
    using Descriptions = std::vector<std::string>;
    // A side without a description is still told apart from one that has it, and several
    // descriptions are listed with commas. Two sides without any give no grounds to say that the
    // machines differ.
    const struct {
        Descriptions base, next;
        std::string line;  // empty: no such line
    } cases[] = {
        {{}, {"[ New ]"}, "BASE (no description), NEW \"[ New ]\";"},
        {{"[ Old ]", "[ Older ]"}, {}, "BASE \"[ Old ]\", \"[ Older ]\", NEW (no description);"},
        {{}, {}, ""},
    };
    for (const auto& c : cases) {
        RunFile base = Side({20, 21, 22, 23, 24}), next = Side({30, 31, 32, 33, 34});
        // Replaces the "[ A ]" that Side put there, which would otherwise be the same on both
        // sides.
        base.tests[0].descriptions = c.base;
        next.tests[0].descriptions = c.next;
        const std::string text = CompareText(BuildComparison(base, next, "a.json", "b.json"));
        // Looks for the opening words alone, so that the last row would catch the line with any
        // ending.
        const std::size_t at = text.find("  The machines differ: ");
        if (c.line.empty()) {
            EXPECT_EQ(at, std::string::npos) << text;
        } else {
            EXPECT_NE(text.find("  The machines differ: " + c.line), std::string::npos) << text;
        }
    }
}

TEST(CompareJson, HoldsTheSameFiguresAsOneObject) {
    // A path need not be UTF-8: it is written by the program's one string rule.
    const std::string path = "old\b\x01\xE2\x82.json";
    const CompareReport report =
        BuildComparison(Side({20, 21, 22, 23, 24}), Side({30, 31, 32, 33, 34}), path, "new.json");
    const std::string text = CompareJson(report);
    // The object takes one line that ends in a newline, so outputs can be appended to each other
    // line by line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    // Figures by the one rule of the other reports: whole ones without a
    // fraction, the p-value to four decimals as the text shows it.
    for (const std::string& piece :
         {"\"base\":" + JsonString(path) + ",", std::string("\"scores\":[20,21,22,23,24],"),
          std::string("\"difference_percent\":45.455,"), std::string("\"p_value\":0.0079,")})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n--- in ---\n" << text;
    // The parser rejects invalid UTF-8 and unescaped control characters, so reaching the lines
    // below shows that the path was written properly.
    const nlohmann::json object = nlohmann::json::parse(text);
    const nlohmann::json& test = object["tests"][0];
    EXPECT_EQ(test["test"], "cpu");
    EXPECT_EQ(test["verdict"], "faster");
    EXPECT_EQ(test["verdict_text"], VerdictSentence(report.tests[0]));
    EXPECT_NEAR(test["difference_percent"].get<double>(), 45.4545, 1e-3);
    // The lower end is a difference of 7 over BASE's median 22, or 31.818 %.
    EXPECT_NEAR(test["interval_percent"]["low"].get<double>(), 31.818, 1e-3);
    EXPECT_EQ(test["interval_percent"]["method"], "exact");
    EXPECT_EQ(test["mann_whitney"]["u"], 0);
    // The JSON holds 0.0079 while 2 / 252 is 0.00794, so the tolerance has to allow for the
    // rounding to four decimals.
    EXPECT_NEAR(test["mann_whitney"]["p_value"].get<double>(), 2.0 / 252, 1e-4);
    EXPECT_EQ(test["base"]["scores"], nlohmann::json({20, 21, 22, 23, 24}));
    // With 5 runs even the span from lowest to highest covers the median with just 1 - 2 / 32 =
    // 93.75 %; 6 runs reach 96.9 %.
    EXPECT_EQ(test["base"]["median_interval_needs_runs"], 6);
    EXPECT_EQ(object["one_sided"], nlohmann::json::array());
}

bool WellFormedXml(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    // The final 1 tells expat that this is all of the input, so an element left open is an error
    // too. The result is taken before the parser is freed.
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

TEST(CompareSvg, IsWellFormedWhateverTheNamesHold) {
    RunFile base = Side({20, 21, 22, 23, 24});
    RunFile next = Side({30, 31, 32, 33, 34});
    // Combines markup characters, both quotes, a control character and U+FFFE, which XML 1.0
    // forbids even when escaped, a byte that is not UTF-8, and the sequence that ends a CDATA
    // section.
    const std::string hostile = "<&\"'>\x01\xFF\xEF\xBF\xBE]]>";
    // Both sides need the same name, or the tests would not be paired and no scores would be drawn
    // against each other.
    base.tests[0].test = next.tests[0].test = hostile;
    // The same string also serves as BASE's path, so that it reaches the picture in a second
    // place.
    const CompareReport report = BuildComparison(base, next, hostile, "new.json");
    const std::string svg = CompareSvg(report);
    EXPECT_TRUE(WellFormedXml(svg)) << svg;
    // Five dots a side, both medians, and the interval's band.
    std::size_t dots = 0;
    // Starting again one character further on finds each circle once and lets the loop end.
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1))
        ++dots;
    EXPECT_EQ(dots, 10u);
    EXPECT_NE(svg.find("class=\"interval\""), std::string::npos);
    // One run against two gives no verdict and no interval, and BASE has a single score with no
    // spread; the picture must still be well formed.
    EXPECT_TRUE(WellFormedXml(CompareSvg(Report({5}, {5, 6}))));
}

}  // namespace
