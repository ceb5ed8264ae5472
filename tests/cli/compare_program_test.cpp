// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/compare_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "cli/commands/report_writer.h"

namespace {

// Runs the compare command inside the test process on fixture files and checks what a caller of
// the program would see: exit status, standard output and standard error. Compare turns its
// arguments into CompareOptions, hands RunCompare two string streams and returns what they caught.
// The tests expect 0 for a finished comparison, 3 when the --fail-if-slower limit is exceeded, and
// 1 when an input cannot be read, the limit cannot be judged or the picture cannot be written.
const std::string kFixtures = std::string(KELVO_FIXTURES) + "/compare/";

// What one call of RunCompare left behind. The status starts at -1, which none of the tests
// expects, so an unset one would show.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A name that starts with a slash, or an empty one, is passed on as it is; others are looked up
// among the fixtures. Without failIfSlower there is no limit and a slowdown does not change the
// status, while 0 is a real limit that allows no slowdown.
Outcome Compare(const std::string& base, const std::string& next,
                std::optional<double> failIfSlower = std::nullopt, bool json = false,
                std::optional<std::string> plot = std::nullopt) {
    CompareOptions options;
    options.basePath = base.empty() || base[0] == '/' ? base : kFixtures + base;
    options.newPath = next.empty() || next[0] == '/' ? next : kFixtures + next;
    options.failIfSlowerPercent = failIfSlower;
    options.plotPath = std::move(plot);
    std::ostringstream out, err;
    Outcome outcome;
    // The streams are read after this call has returned, so they hold the complete output.
    outcome.status = RunCompare(options, json ? JsonReports() : TextReports(), out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// The fixtures: 8 runs of BASE around 1000 with 1 % noise, NEW's 10 % above
// (on another machine, at 30 s) or 10 % below; one run; and all's lines.
TEST(CompareCommand, GivesTheVerdictOfRealShapedOutputs) {
    // Each entry in lines is a piece that the report must contain, some cut short before figures
    // that the test leaves open. For base against faster no pair is out of order, so p = 2 /
    // C(16,8) = 2 / 12870, which prints as 0.0002. The shift is 100.5 / 1001 = 10.0 %, its ends 92
    // / 1001 = 9.2 % and 108 / 1001 = 10.8 %.
    const struct {
        std::string base, next;
        std::vector<std::string> lines;
    } cases[] = {
        {"base.json",
         "base.json",
         {"cpu: no difference that these runs can show: the interval is "}},
        // Differences: median 100.5, the 14th 92 and the 51st 108 of 64, over 1001.
        {"base.json",
         "faster.json",
         {"cpu: NEW is 10.0 % faster (95 % interval 9.2 % to 10.8 %)\n",
          "  BASE median 1001 of 8 runs (95 % interval of the median 990 to 1010)\n",
          "  Mann-Whitney U = 0 of 64 pairs, two-sided p = 0.0002 (exact)\n",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit.
          "  The machines differ: BASE \"[ AMD EPYC, 2596 MHz ]\", NEW \"[ Intel Xeon, 3100 MHz "
          "]\"; "
          "that is what comparing machines means.\n",
          "  The run lengths differ: BASE 10 s, NEW 30 s.\n",
          "  Note in BASE (2 of 8 runs; in the first one's words): Other programs used 1.6 CPUs"}},
        {"base.json",
         "slower.json",
         {"cpu: NEW is 10.0 % slower (95 % interval 9.3 % to 10.7 %)\n"}},
        {"one_run.json",
         "base.json",
         {"cpu: a verdict needs at least 3 runs per side; these have 1 and 8: medians only\n",
          "  BASE median 1050 of 1 run (a 95 % interval of the median needs at least 6 runs)\n"}},
        {"all.json",
         "base.json",
         {"cpu: no difference that these runs can show",
          "2d: skipped in BASE (no graphical display can be opened",
          "hdd: only in BASE (3 runs): not compared\n"}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Compare(c.base, c.next);
        // No limit is given here, so even the slower pair ends with 0.
        EXPECT_EQ(outcome.status, 0) << c.base << " " << c.next << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "");
        for (const std::string& line : c.lines)
            EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "\n--- in ---\n"
                                                                 << outcome.out;
    }
    // The figures hold the 10 % that the fixtures were made with.
    const nlohmann::json object =
        nlohmann::json::parse(Compare("base.json", "faster.json", {}, true).out);
    // The JSON gives the interval as signed numbers; for a faster NEW both ends are positive.
    const nlohmann::json& interval = object["tests"][0]["interval_percent"];
    EXPECT_LT(interval["low"].get<double>(), 10);
    EXPECT_GT(interval["high"].get<double>(), 10);
}

// Status 3 needs the whole interval beyond the limit, not just the middle figure. With 9.3 % to
// 10.7 % slower, a limit of 5 is exceeded; a limit of 9.5 is not, although the estimate is 10 %,
// because the lower end lies under it.
TEST(CompareCommand, ExitsThreeOnlyForARegressionTheRunsShow) {
    const struct {
        std::string next;
        double percent;
        int status;
    } cases[] = {
        {"slower.json", 5, 3},    // 10 % slower, interval 9.3 % to 10.7 %
        {"slower.json", 9.5, 0},  // the interval reaches back within 9.5 %
        {"faster.json", 0, 0},
        {"base.json", 0, 0},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Compare("base.json", c.next, c.percent);
        EXPECT_EQ(outcome.status, c.status) << c.next << " " << c.percent;
        EXPECT_NE(outcome.out.find("cpu: "), std::string::npos);  // the report either way
        // The text can name 5.0 % outright because the one row that expects status 3 has that
        // limit. The other rows must leave standard error empty.
        EXPECT_EQ(
            outcome.err,
            c.status == 3 ? "kelvo-cli: NEW is slower than BASE by more than 5.0 % in: cpu\n" : "");
    }
    // It fails closed: what it cannot judge is no pass.
    const Outcome few = Compare("one_run.json", "slower.json", 0);
    // One run against eight gives no verdict, so the status is 1 and not 3: a script can tell an
    // unjudged test from a shown regression.
    EXPECT_EQ(few.status, 1);
    EXPECT_EQ(few.err,
              "kelvo-cli: --fail-if-slower cannot judge cpu: 1 against 8 runs are too few for a "
              "verdict (at least 3 a side)\n");
    const Outcome lacking = Compare("all.json", "base.json", 5);
    EXPECT_EQ(lacking.status, 1);
    // The whole of standard error is compared, so this also shows that cpu, which was judged, and
    // 2d, which BASE skipped, are not reported as unjudged.
    EXPECT_EQ(lacking.err, "kelvo-cli: --fail-if-slower cannot judge hdd: NEW has no runs of it\n");
}

// A real all --json whose 2D test failed: the other tests are compared.
TEST(CompareCommand, ComparesTheTestsBesideOneThatFailed) {
    // The 2d test has runs on neither side here, being skipped in one and failed in the other, and
    // the report gives both reasons in one line.
    const Outcome outcome = Compare("all.json", "all_2d_failed.json");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The leading newline in the first two pieces ties the match to the start of a line.
    for (const char* line : {"\ncpu: no difference that these runs can show",
                             "\nhdd: no difference that these runs can show",
                             "2d: failed in NEW; BASE skipped it (no graphical display can be "
                             "opened (on a headless machine, run under xvfb-run)): not "
                             "compared\n"})
        EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "\n--- in ---\n"
                                                             << outcome.out;
}

// Covers broken JSON, a missing file and a device, on either side of the comparison. The message
// names the path as it was given to the command.
TEST(CompareCommand, AnUnreadableInputIsOneLineNamingItAndExitOne) {
    const std::string fixtures = kFixtures;
    const struct {
        std::string base, next, error;
    } cases[] = {
        {"truncated.json", "base.json",
         "kelvo-cli: cannot compare " + fixtures +
             "truncated.json: not valid JSON: line 2, column 1: syntax error"},
        {"base.json", fixtures + "missing.json",
         "kelvo-cli: cannot compare " + fixtures + "missing.json: No such file or directory\n"},
        {"base.json", "/dev/null",
         "kelvo-cli: cannot compare /dev/null: Is a device, not a regular file\n"},
    };
    for (const auto& c : cases) {
        // A limit of 0 is set as well, so this also shows that an unreadable input ends with 1 and
        // not with the status of a regression.
        const Outcome outcome = Compare(c.base, c.next, 0);
        EXPECT_EQ(outcome.status, 1);
        // Nothing is printed before both inputs have been read, so a script does not get half a
        // report.
        EXPECT_EQ(outcome.out, "");
        // rfind with position 0 can match at the very start alone, so this tests for a prefix. The
        // first row needs that, as the parser's own words follow.
        EXPECT_EQ(outcome.err.rfind(c.error, 0), 0u) << outcome.err;
        // The first newline is also the last character, which makes the message exactly one line.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
}

// Five-second FPU runs tie on whole cycles; their precise scores do not.
TEST(CompareCommand, ComparesByPreciseScoreWhenBothSidesCarryIt) {
    const Outcome precise = Compare("precise_base.json", "precise_new.json");
    EXPECT_EQ(precise.status, 0) << precise.err;
    // The medians keep a decimal here, which whole scores from an odd number of runs could not
    // have. The two spaces after NEW line it up with BASE.
    for (const char* line :
         {"  BASE median 216.3 of 5 runs", "  NEW  median 220.8 of 5 runs",
          "  Compared by precise_score, the score over rates of completed cycles, which both "
          "sides carry.\n"})
        EXPECT_NE(precise.out.find(line), std::string::npos) << line << "\n" << precise.out;
    const Outcome whole = Compare("precise_base.json", "base.json");
    EXPECT_EQ(whole.out.find("precise_score"), std::string::npos) << whole.out;
}

TEST(CompareCommand, WritesThePictureOrFailsSayingWhy) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvo-compare-XXXXXX";
    // mkdtemp replaces the X in folder itself, so the paths below must be built after this call.
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::string plot = folder + "/compare.svg";
    const Outcome drawn = Compare("base.json", "faster.json", {}, false, plot);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    std::ifstream file(plot);
    // The extra parentheses around the first iterator keep the compiler from taking this line for
    // a function declaration.
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The verdict stands in the picture as plain text, in the same words as in the report.
    EXPECT_NE(svg.find("NEW is 10.0 % faster"), std::string::npos);

    // The folder named no is never made, so the picture cannot be created there.
    const Outcome refused = Compare("base.json", "faster.json", {}, false, folder + "/no/x.svg");
    EXPECT_EQ(refused.status, 1);
    // The comparison is still printed; the failed picture changes the status and adds a line to
    // standard error.
    EXPECT_NE(refused.out.find("cpu: NEW is 10.0 % faster"), std::string::npos);
    // The check ends at the colon, as the reason after it comes from the system and its wording
    // may vary.
    EXPECT_EQ(refused.err.rfind("kelvo-cli: cannot write the picture " + folder + "/no/x.svg: ", 0),
              0u)
        << refused.err;
    std::filesystem::remove_all(folder);
}

}  // namespace
