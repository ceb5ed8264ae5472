// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_report.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/copies/scaling_plot.h"
#include "cli/copies/scaling_run.h"
#include "cli/options/copies_count.h"
#include "cli/report/utf8_text.h"

namespace {

CopyResult Copy(TestKind test, std::vector<std::uint32_t> counts, std::uint32_t score = 0) {
    CopyResult copy;
    copy.report.test = test;
    copy.report.record.counts = std::move(counts);
    copy.report.record.score = score;
    return copy;
}

// The formula has to run once on the sums, since integer division loses the remainder of each
// copy: for the CPU, rates {1, 0} give 2 / 3 = 0 and {0, 1} give 1 / 3 = 0, but the sums {1, 1}
// give 3 / 3 = 1. The last case needs the 64-bit 2ull, because twice the largest 32-bit rate would
// wrap.
TEST(CopiesTotals, TheCategorysFormulaIsAppliedToTheSummedRates) {
    constexpr std::uint32_t kMost = std::numeric_limits<std::uint32_t>::max();
    const struct {
        TestKind test;
        std::vector<std::vector<std::uint32_t>> counts;
        std::vector<std::uint32_t> sums;
        std::uint32_t total;
    } cases[] = {
        // Each copy alone truncates to 0; their sums score 1.
        {TestKind::Cpu, {{1, 0}, {0, 1}}, {1, 1}, 1},
        {TestKind::Cpu, {{13294, 10432}, {13000, 11000}}, {26294, 21432}, (2 * 26294 + 21432) / 3},
        {TestKind::Fpu, {{1, 0}, {0, 1}, {0, 2}}, {1, 3}, 1},
        {TestKind::Fpu, {{4000, 800}}, {4000, 800}, (3 * 4000 + 800) >> 2},
        // Sums beyond what a rate holds stop at its largest value.
        {TestKind::Cpu, {{kMost, 3}, {kMost, 4}}, {kMost, 7}, (2ull * kMost + 7) / 3},
    };
    for (const auto& c : cases) {
        std::vector<CopyResult> copies;
        for (const auto& counts : c.counts) copies.push_back(Copy(c.test, counts));
        const CopiesTotals totals = TotalsOf(c.test, copies);
        EXPECT_EQ(totals.sumRates, c.sums);
        EXPECT_EQ(totals.totalScore, c.total);
    }
}

// The total follows from the sums: (2 x 5700 + 3300) / 3 = 4900. The description is the same for
// both copies and is printed once, above their lines.
TEST(CopiesReport, TextAndJsonGiveEveryCopyTheSumsAndTheTotal) {
    std::vector<CopyResult> copies = {Copy(TestKind::Cpu, {3000, 1500}, 2500),
                                      Copy(TestKind::Cpu, {2700, 1800}, 2400)};
    for (CopyResult& copy : copies) copy.report.record.description = "[ Test CPU, 2000 MHz ]";
    copies[0].report.resultLine = "Result: 2500 (3000 matrix mult, 1500 list sort).";
    copies[1].report.resultLine = "Result: 2400 (2700 matrix mult, 1800 list sort).";
    copies[0].startMicros = 1700000000123456;
    copies[1].startMicros = 1700000000124000;
    const CopiesTotals totals = TotalsOf(TestKind::Cpu, copies);

    EXPECT_EQ(CopiesText(copies, totals),
              "[ Test CPU, 2000 MHz ]\n"
              "Copy 1: Result: 2500 (3000 matrix mult, 1500 list sort).\n"
              "Copy 2: Result: 2400 (2700 matrix mult, 1800 list sort).\n"
              "Sum: 5700 matrix mult, 3300 list sort.\n"
              "Total score (2 copies): 4900\n");
    const nlohmann::json json = nlohmann::json::parse(CopiesJson(copies, totals));
    EXPECT_EQ(json.at("copy_count"), 2);
    EXPECT_EQ(json.at("total_score"), 4900);
    EXPECT_EQ(json.at("sum_rates").at(1).at("value"), 3300);
    EXPECT_EQ(json.at("copies").at(1).at("score"), 2400);
    // The first 19 characters are the date and time down to the second, so the 7 after them are
    // the point and the microseconds. This keeps the check independent of the local time zone.
    const std::string start = json.at("copies").at(0).at("start_time");
    EXPECT_EQ(start.substr(19, 7), ".123456") << start;
}

// Steps are the powers of two below the count, followed by the count itself, so 7 gives 1, 2, 4, 7
// and 8 does not list 8 twice. AllCopies halves the CPU count rounding down, 15 to 7, but never
// goes below one copy.
TEST(Scaling, StepsDoubleUpToAllWhichEndsTheTable) {
    const std::map<unsigned, std::vector<unsigned>> cases = {
        {1, {1}}, {2, {1, 2}}, {7, {1, 2, 4, 7}}, {8, {1, 2, 4, 8}}, {9, {1, 2, 4, 8, 9}}};
    for (const auto& c : cases) EXPECT_EQ(ScalingSteps(c.first), c.second) << c.first;
    EXPECT_EQ(AllCopies(1), 1u);
    EXPECT_EQ(AllCopies(15), 7u);
    EXPECT_EQ(AllCopies(16), 8u);
}

// Sets only the copy count and the total; a row built this way has no copies in it, which is
// enough for the table and the curve.
ScalingRow Row(unsigned copies, std::uint32_t total) {
    ScalingRow row;
    row.copies = copies;
    row.totals.totalScore = total;
    return row;
}

ScalingReport Report(std::vector<ScalingRow> rows) {
    ScalingReport report;
    report.test = TestKind::Cpu;
    // The markup characters and quotes are there on purpose: the text table must print them
    // unchanged, while the SVG must escape them to stay well-formed.
    report.description = "[ Fast & <odd> \"CPU\", 3000 MHz ]";
    report.seconds = 10;
    report.onlineCpus = 8;
    report.rows = std::move(rows);
    return report;
}

// Efficiency is the total over copies times the one-copy total: 3001 / (4 x 1000) is 75.0%, and
// the score per copy, 750.25, shows as 750.
TEST(Scaling, TheTableGivesScorePerCopyAndEfficiencyAgainstOneCopy) {
    const ScalingReport report = Report({Row(1, 1000), Row(2, 1900), Row(4, 3001)});
    EXPECT_EQ(ScalingText(report),
              "[ Fast & <odd> \"CPU\", 3000 MHz ]\n"
              "CPU test, 10 seconds per run, 8 online CPUs\n"
              "copies  total score  score per copy  efficiency\n"
              "     1         1000            1000      100.0%\n"
              "     2         1900             950       95.0%\n"
              "     4         3001             750       75.0%\n");
    ScalingReport oneCpu = Report({Row(1, 700)});
    oneCpu.onlineCpus = 1;
    EXPECT_NE(ScalingText(oneCpu).find("CPU test, 10 seconds per run, 1 online CPU\n"),
              std::string::npos);
    // A one-copy total of 0 leaves nothing to divide by, so the efficiency must be null rather
    // than a number. The score per copy still exists, and 5 / 2 = 2.5 rounds up to 3.
    const nlohmann::json json = nlohmann::json::parse(ScalingJson(Report({Row(1, 0), Row(2, 5)})));
    EXPECT_EQ(json.at("scaling").at(1).at("score_per_copy"), 3);
    EXPECT_TRUE(json.at("scaling").at(1).at("efficiency").is_null());
}

// The midway run comes after half of the larger steps, rounded up: with 2, 4 and 8 it follows 4,
// with 2, 4, 8 and 9 it also follows 4. A lone step of 1 still gives three runs, so there is
// always a median to take.
TEST(Scaling, OneCopyRunsAtTheStartMidwayAndAtTheEnd) {
    const std::map<std::vector<unsigned>, std::vector<unsigned>> cases = {
        {{1}, {1, 1, 1}},
        {{1, 2}, {1, 2, 1, 1}},
        {{1, 2, 4, 8}, {1, 2, 4, 1, 8, 1}},
        {{1, 2, 4, 8, 9}, {1, 2, 4, 1, 8, 9, 1}},
    };
    for (const auto& [steps, order] : cases)
        EXPECT_EQ(ScalingOrder(steps), order) << testing::PrintToString(steps);
}

// Stand-in runs of copies whose total scores come from a list, in the order run.
struct StandInSteps {
    // Indexed by run and not by step, so the values must stand in the order ScalingOrder gives.
    // Each should divide evenly by its number of copies, or the summed rates fall short of it.
    std::vector<std::uint32_t> totals;
    int failAt = -1;  // the run that ends with Ctrl-C's status
    std::vector<unsigned> ran{};

    CopiesOutcome operator()(unsigned copies) {
        CopiesOutcome outcome;
        // The check comes before the run is recorded, so ran lists completed runs only. The
        // default of -1 equals no size and lets every run succeed.
        if (static_cast<int>(ran.size()) == failAt) {
            outcome.status = 130;
            return outcome;
        }
        // The CPU formula gives a copy of rates {s, s} the score s.
        const std::uint32_t each = totals.at(ran.size()) / copies;
        for (unsigned i = 0; i < copies; ++i) {
            outcome.copies.push_back(Copy(TestKind::Cpu, {each, each}, each));
            outcome.copies.back().report.record.description = "[ Test CPU ]";
        }
        ran.push_back(copies);
        return outcome;
    }
};

// One disturbed single-copy run (740) cannot lift every efficiency: the base
// is the median of the three, and their spread is shown.
TEST(Scaling, TheEfficiencyIsAgainstTheMedianOfThreeSingleCopyRuns) {
    // The runs go 1, 2, 1, 4, 1, so the single-copy totals are 740, 1000 and 1010. Against 740,
    // two copies would reach 1900 / 1480, about 128%; against the median of 1000 they reach 95%.
    StandInSteps steps{{740, 1900, 1000, 3600, 1010}, -1};
    ScalingReport report = Report({});
    // Passed by reference so that ran can be read afterwards; a copied callable would leave this
    // one empty.
    ASSERT_EQ(RunScalingSteps({1, 2, 4}, std::ref(steps), report), 0);
    EXPECT_EQ(steps.ran, (std::vector<unsigned>{1, 2, 1, 4, 1}));
    EXPECT_EQ(ScalingText(report),
              "[ Test CPU ]\n"
              "CPU test, 10 seconds per run, 8 online CPUs\n"
              "copies  total score  score per copy  efficiency\n"
              "     1         1000            1000      100.0%\n"
              "     2         1900             950       95.0%\n"
              "     4         3600             900       90.0%\n"
              "One copy: the median of 3 runs (740, 1000, 1010), spread 1.0 %\n");
    const nlohmann::json json = nlohmann::json::parse(ScalingJson(report));
    EXPECT_EQ(json.at("scaling").at(1).at("efficiency"), 0.95);
    EXPECT_EQ(json.at("one_copy_runs"), nlohmann::json::parse(R"({"total_scores": [740, 1000, 1010],
        "median_run": 2, "spread_percent": 1})"));

    // The run at index 2, the midway single copy, fails: its status is returned as it is and the
    // step of 4 copies is never started.
    StandInSteps stopped{{1000, 1900, 1000, 3600, 1010}, 2};
    EXPECT_EQ(RunScalingSteps({1, 2, 4}, std::ref(stopped), report), 130);
    EXPECT_EQ(stopped.ran, (std::vector<unsigned>{1, 2}));
}

// What a parse of the picture found: the elements by name and all their text.
struct SvgParse {
    bool wellFormed = false;
    std::string root;
    std::map<std::string, int> elements;
    std::vector<std::string> measuredPoints;
    std::string text;
};

// Expat calls the handlers from within XML_Parse, with the address of the local result as their
// data, so everything is filled in by the time the parser is freed.
SvgParse ParseSvg(const std::string& svg) {
    SvgParse parse;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &parse);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& p = *static_cast<SvgParse*>(data);
            if (p.root.empty()) p.root = name;
            ++p.elements[name];
            std::map<std::string, std::string> a;
            // Expat passes attributes as one array of alternating names and values, ended by a
            // null pointer.
            for (int i = 0; attributes[i]; i += 2) a[attributes[i]] = attributes[i + 1];
            if (std::string(name) == "polyline" && a["class"] == "measured")
                p.measuredPoints.push_back(a["points"]);
        },
        [](void*, const XML_Char*) {});
    // Text may arrive in several pieces, for instance around an entity, so it is appended.
    // Entities are already decoded here, which lets the tests search for the plain description.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        static_cast<SvgParse*>(data)->text.append(text, static_cast<std::size_t>(length));
    });
    // The final 1 marks this as the whole document, so a picture cut short or with an unclosed
    // element is an error too.
    parse.wellFormed =
        XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parse;
}

TEST(ScalingPlot, IsWellFormedSvgWithTheCurveTheIdealLineAndLabelledAxes) {
    const std::vector<ScalingReport> reports = {
        Report({Row(1, 1000), Row(2, 1900), Row(4, 3001), Row(8, 4000)}),
        Report({Row(1, 1000)}),          // a two-CPU machine: one point
        Report({Row(1, 0), Row(2, 0)}),  // a zero-second run
    };
    for (const ScalingReport& report : reports) {
        const std::string svg = ScalingSvg(report);
        const SvgParse parse = ParseSvg(svg);
        ASSERT_TRUE(parse.wellFormed) << svg;
        EXPECT_EQ(parse.root, "svg");
        EXPECT_EQ(parse.elements.at("circle"), static_cast<int>(report.rows.size()));
        ASSERT_EQ(parse.measuredPoints.size(), 1u);
        // Each point is written as "x,y", so the commas count the points of the curve.
        EXPECT_EQ(std::count(parse.measuredPoints[0].begin(), parse.measuredPoints[0].end(), ','),
                  static_cast<long>(report.rows.size()));
        EXPECT_NE(parse.text.find("total CPU score (points)"), std::string::npos);
        EXPECT_NE(parse.text.find("copies running at once"), std::string::npos);
        EXPECT_NE(parse.text.find("ideal"), std::string::npos);
        EXPECT_NE(parse.text.find(report.description), std::string::npos);
        // A zero total or a single point could bring a division by zero into the coordinates,
        // which would print as nan or inf and still be well-formed XML. The whole file is
        // searched, so no label or description used here may contain these letters.
        EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
    }
}

// A description that is not UTF-8, or holds controls, shows with replacement
// characters everywhere, and leaves the picture well-formed.
TEST(CopiesReport, ADescriptionOfAnyBytesShowsAsTheSingleRunShowsIt) {
    // Four things need replacing: a byte that is never valid in UTF-8, an escape character,
    // U+FFFE, which is valid UTF-8 but not allowed in XML, and a control character. Each becomes
    // one U+FFFD, while the accented letter stays.
    const std::string description = "[ \xFF\x1B[31m CPU \xEF\xBF\xBE\x01, caf\xC3\xA9 ]";
    const std::string shown =
        "[ \xEF\xBF\xBD\xEF\xBF\xBD[31m CPU \xEF\xBF\xBD\xEF\xBF\xBD, caf\xC3\xA9 ]";
    ScalingReport report = Report({Row(1, 1000), Row(2, 1800)});
    report.description = description;
    const SvgParse parse = ParseSvg(ScalingSvg(report));
    ASSERT_TRUE(parse.wellFormed);
    EXPECT_NE(parse.text.find(shown), std::string::npos) << parse.text;
    // The terminal's lines follow the single run's rule, which keeps U+FFFE.
    const std::string line = PrintableText(description) + "\n";
    EXPECT_EQ(ScalingText(report).substr(0, line.size()), line);

    std::vector<CopyResult> copies = {Copy(TestKind::Cpu, {3000, 1500}, 2500)};
    copies[0].report.record.description = description;
    EXPECT_EQ(CopiesText(copies, TotalsOf(TestKind::Cpu, copies)).substr(0, line.size()), line);
}

TEST(CopyResult, CrossesThePipeIntactAndACutResultIsRefused) {
    CopyResult copy = Copy(TestKind::Fpu, {4000, 800}, 3200);
    // The line break and the two-byte letter must survive, so the encoding cannot rely on line
    // ends to separate its fields.
    copy.report.record.description = "[ Two\nlines, caf\xC3\xA9 ]";
    copy.report.resultLine = "Result: 3200 (4000 matrix mult, 800 list sort).";
    copy.report.seconds = 65535;
    copy.report.startTime = 1700000000;
    copy.completion = "FPU test completed successfully.";
    copy.startMicros = 1700000000654321;
    const std::string bytes = EncodeCopyResult(copy);

    const std::optional<CopyResult> back = DecodeCopyResult(TestKind::Fpu, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->report.test, TestKind::Fpu);
    EXPECT_EQ(back->report.record.score, 3200u);
    EXPECT_EQ(back->report.record.counts, copy.report.record.counts);
    EXPECT_EQ(back->report.record.description, copy.report.record.description);
    EXPECT_EQ(back->report.resultLine, copy.report.resultLine);
    EXPECT_EQ(back->report.seconds, 65535);
    EXPECT_EQ(back->report.startTime, copy.report.startTime);
    EXPECT_EQ(back->completion, copy.completion);
    EXPECT_EQ(back->startMicros, copy.startMicros);
    // An empty result, a single byte and one lacking just its last byte must all be refused, so
    // that a copy that died while writing is not taken for a finished one.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() - 1})
        EXPECT_FALSE(DecodeCopyResult(TestKind::Fpu, bytes.substr(0, cut))) << cut;
}

}  // namespace
