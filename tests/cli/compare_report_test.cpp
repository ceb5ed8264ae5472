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

RunFile Side(const std::vector<double>& scores, const std::string& description = "[ A ]") {
    TestRuns runs;
    runs.test = "cpu";
    runs.scores = scores;
    runs.descriptions = {description};
    runs.runSeconds = {10};
    return RunFile{{runs}};
}

CompareReport Report(const std::vector<double>& base, const std::vector<double>& next) {
    return BuildComparison(Side(base), Side(next), "base.json", "new.json");
}

// Figures worked out by hand: the shift and interval ends of the pair
// differences, over BASE's median.
TEST(CompareVerdict, SaysInWordsWhatTheRunsShow) {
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
        ASSERT_EQ(report.tests.size(), 1u);
        EXPECT_EQ(report.tests[0].verdict, c.verdict) << c.sentence;
        EXPECT_EQ(VerdictSentence(report.tests[0]), c.sentence);
    }
}

TEST(CompareVerdict, FailsOnlyWhenTheWholeIntervalIsBeyondTheAllowedSlowdown) {
    // Slower by 45.5 %, interval 31.8 % to 59.1 %.
    const CompareReport slower = Report({20, 21, 22, 23, 24}, {10, 11, 12, 13, 14});
    const std::pair<double, bool> cases[] = {{0, true}, {30, true}, {31.9, false}, {50, false}};
    for (const auto& [percent, fails] : cases)
        EXPECT_EQ(SlowerThanAllowed(slower, percent).size(), fails ? 1u : 0u) << percent;
    for (const CompareReport& report :
         {Report({20, 21, 22, 23, 24}, {30, 31, 32, 33, 34}),
          Report({100, 101, 102, 103}, {100, 101, 102, 103}), Report({20, 21}, {10, 11, 12})})
        EXPECT_TRUE(SlowerThanAllowed(report, 0).empty());
}

TEST(CompareText, NamesOtherMachinesRunLengthsNotesAndOneSidedTests) {
    RunFile base = Side({20, 21, 22, 23, 24}, "[ Old \x1b[31m ]");
    RunFile next = Side({30, 31, 32, 33, 34}, "[ New ]");
    next.tests[0].runSeconds = {30};
    base.tests[0].notes = {{"other_load", "Other programs used 1.5 CPUs", 2, true}};
    TestRuns hdd;
    hdd.test = "hdd";
    hdd.scores = {5, 6, 7};
    next.tests.push_back(hdd);
    TestRuns skipped;
    skipped.test = "2d";
    skipped.skipReason = "no display";
    base.tests.push_back(skipped);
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
             "hdd: only in NEW (3 runs): not compared\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- in ---\n" << text;
}

TEST(CompareJson, HoldsTheSameFiguresAsOneObject) {
    // A path need not be UTF-8: it is written by the program's one string rule.
    const std::string path = "old\b\x01\xE2\x82.json";
    const CompareReport report =
        BuildComparison(Side({20, 21, 22, 23, 24}), Side({30, 31, 32, 33, 34}), path, "new.json");
    const std::string text = CompareJson(report);
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    // Figures by the one rule of the other reports: whole ones without a
    // fraction, the p-value to four decimals as the text shows it.
    for (const std::string& piece :
         {"\"base\":" + JsonString(path) + ",", std::string("\"scores\":[20,21,22,23,24],"),
          std::string("\"difference_percent\":45.455,"), std::string("\"p_value\":0.0079,")})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n--- in ---\n" << text;
    const nlohmann::json object = nlohmann::json::parse(text);
    const nlohmann::json& test = object["tests"][0];
    EXPECT_EQ(test["test"], "cpu");
    EXPECT_EQ(test["verdict"], "faster");
    EXPECT_EQ(test["verdict_text"], VerdictSentence(report.tests[0]));
    EXPECT_NEAR(test["difference_percent"].get<double>(), 45.4545, 1e-3);
    EXPECT_NEAR(test["interval_percent"]["low"].get<double>(), 31.818, 1e-3);
    EXPECT_EQ(test["interval_percent"]["method"], "exact");
    EXPECT_EQ(test["mann_whitney"]["u"], 0);
    EXPECT_NEAR(test["mann_whitney"]["p_value"].get<double>(), 2.0 / 252, 1e-4);
    EXPECT_EQ(test["base"]["scores"], nlohmann::json({20, 21, 22, 23, 24}));
    EXPECT_EQ(test["base"]["median_interval_needs_runs"], 6);
    EXPECT_EQ(object["one_sided"], nlohmann::json::array());
}

bool WellFormedXml(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

TEST(CompareSvg, IsWellFormedWhateverTheNamesHold) {
    RunFile base = Side({20, 21, 22, 23, 24});
    RunFile next = Side({30, 31, 32, 33, 34});
    const std::string hostile = "<&\"'>\x01\xFF\xEF\xBF\xBE]]>";
    base.tests[0].test = next.tests[0].test = hostile;
    const CompareReport report = BuildComparison(base, next, hostile, "new.json");
    const std::string svg = CompareSvg(report);
    EXPECT_TRUE(WellFormedXml(svg)) << svg;
    // Five dots a side, both medians, and the interval's band.
    std::size_t dots = 0;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1))
        ++dots;
    EXPECT_EQ(dots, 10u);
    EXPECT_NE(svg.find("class=\"interval\""), std::string::npos);
    EXPECT_TRUE(WellFormedXml(CompareSvg(Report({5}, {5, 6}))));
}

}  // namespace
