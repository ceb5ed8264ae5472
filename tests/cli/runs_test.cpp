// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/run/run_series.h"
#include "cli/run/series_interval.h"
#include "cli_process.h"
#include "results/score_files.h"

namespace {

// Checks how several runs of one test are summed up, first on the functions alone and then through
// the real program. The table feeds score lists to Summarise, and another test feeds a spread to
// SeriesNotes. The last two tests start kelvo-cli with --runs and look at its JSON, its saved file
// and its text. The JSON test passes the printed scores back to Summarise, so program and function
// must agree on which run is the median.
struct SummaryCase {
    std::vector<std::uint32_t> scores;
    std::size_t medianRun;
    std::uint32_t lowest, highest;
    double spreadPercent;
};

// The spread worked out by hand: the deviations from the middle of the scores
// (the mean of the two middle ones for an even number), their own middle, and
// that as a percentage of the scores' middle.
const SummaryCase kSummaries[] = {
    // N = 1: middle 5, deviation 0.
    {{5}, 0, 5, 5, 0},
    // N = 2: middle 100, deviations 10 and 10, so 10 of 100.
    {{110, 90}, 1, 90, 110, 10},
    // Two equal runs: the lower middle run is the first.
    {{7, 7}, 0, 7, 7, 0},
    // N = 3: middle 200, deviations 100, 100, 0, so 100 of 200.
    {{100, 300, 200}, 2, 100, 300, 50},
    // N = 4: middle 250, deviations 150, 150, 50, 50, so 100 of 250; the
    // median run is the lower middle one, the 200.
    {{400, 100, 300, 200}, 3, 100, 400, 40},
    // N = 4: middle 1000, deviations 10, 0, 0, 30, so 5 of 1000.
    {{990, 1000, 1000, 1030}, 1, 990, 1030, 0.5},
    // N = 5: middle 1000, deviations 0, 10, 10, 0, 30, so 10 of 1000.
    {{1000, 1010, 990, 1000, 1030}, 3, 990, 1030, 1},
    // Equal scores keep the order of their runs.
    {{7, 7, 7}, 1, 7, 7, 0},
    // A middle of 0 has no percentage.
    {{0, 0, 5}, 1, 0, 5, 0},
};

TEST(RunSummary, TheMedianIsARealRunAndTheSpreadItsDeviationsMedian) {
    for (const SummaryCase& c : kSummaries) {
        SCOPED_TRACE(testing::PrintToString(c.scores));
        const RunSummary s = Summarise(c.scores);
        EXPECT_EQ(s.medianRun, c.medianRun);
        // Ties the two fields together: the median is the score of an actual run, never an average
        // of two.
        EXPECT_EQ(s.median, c.scores[c.medianRun]);
        EXPECT_EQ(s.lowest, c.lowest);
        EXPECT_EQ(s.highest, c.highest);
        EXPECT_DOUBLE_EQ(s.spreadPercent, c.spreadPercent);
    }
}

// Runs of 0 s score 0 but for one that finished a unit of work: no share of
// a middle of 0 can be taken, and such an interval must not read as precise.
TEST(RunSummary, AnIntervalAroundAMiddleOfZeroIsNeverPrecise) {
    const RunSummary s = Summarise({0, 0, 0, 0, 0, 800});
    ASSERT_TRUE(s.interval);
    EXPECT_EQ(s.interval->low, 0u);
    EXPECT_EQ(s.interval->high, 800u);
    EXPECT_DOUBLE_EQ(s.interval->percent, 100);
    EXPECT_DOUBLE_EQ(Summarise({0, 0, 0, 0, 0, 0}).interval->percent, 0);
}

// The summary prints a real run's score as the median, so the interval's
// reach is a share of that score, not of the two middle runs' mean: of an
// even number of runs the two differ.
TEST(RunSummary, TheIntervalReachesFromThePrintedMedian) {
    const struct {
        std::vector<std::uint32_t> scores;
        std::string line;
    } cases[] = {
        // Median run 100, middle 105: 10 of 100, not 5 of 105.
        {{100, 100, 100, 110, 110, 110}, "100 to 110 (within ±10.0 %)"},
        // Median run 13010, middle 13145: 2400 of 13010, not 2265 of 13145.
        {{15410, 13550, 13280, 13010, 13990, 12950, 12390, 12430},
         "12390 to 15410 (within ±18.4 %)"},
        // Odd: the median run is the middle, 101: 5 of 101.
        {{96, 100, 100, 101, 102, 103, 104}, "96 to 104 (within ±5.0 %)"},
    };
    for (const auto& c : cases) {
        RunSeries series;
        series.runs.resize(c.scores.size());
        series.summary = Summarise(c.scores);
        const std::string text = IntervalLines(series);
        EXPECT_NE(text.find(": " + c.line + "\n"), std::string::npos) << text;
    }
}

TEST(RunSummary, ASpreadAboveThreePercentIsNoted) {
    RunSeries series;
    series.runs.resize(3);
    // The limit itself is still quiet: exactly 3.0 gives no note, 3.1 gives one.
    for (const auto& [spread, noted] : {std::pair{3.0, false}, {3.1, true}}) {
        series.summary.spreadPercent = spread;
        const std::vector<RunNote> notes = SeriesNotes(series);
        ASSERT_EQ(notes.size(), noted ? 1u : 0u) << spread;
        if (noted) {
            EXPECT_EQ(notes[0].key, "wide_spread");
        }
    }
}

// Three short CPU runs with their JSON and the results file of their median.
TEST(RepeatedRuns, ThreeRunsGiveEveryRunTheSummaryAndSaveTheMedianRun) {
    const std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/runs";
    std::filesystem::create_directories(folder);
    const std::string saved = folder + "/median.kvr";
    const CliOutcome outcome =
        RunCliProcess({"cpu", "--seconds", "1", "--runs", "3", "--json", "--save", saved});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    // The whole series is one JSON object on one line, so a script can read it line by line.
    ASSERT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;

    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(json.at("test"), "cpu");
    const nlohmann::json& runs = json.at("runs");
    ASSERT_EQ(runs.size(), 3u);
    std::vector<std::uint32_t> scores;
    for (const nlohmann::json& run : runs) {
        EXPECT_EQ(run.at("test"), "cpu");
        EXPECT_EQ(run.at("run_seconds"), 1);
        // Conditions and notes belong to each run, not just to the series as a whole.
        EXPECT_TRUE(run.at("conditions").at("processor").contains("other_cpus"));
        EXPECT_TRUE(run.at("notes").is_array());
        scores.push_back(run.at("score"));
    }
    const nlohmann::json& summary = json.at("summary");
    EXPECT_EQ(summary.at("runs"), 3);
    // The report counts runs from 1, whereas RunSummary::medianRun counts from 0, hence the "- 1"
    // wherever it is used below.
    const int medianRun = summary.at("median_run");
    // These bounds must be fatal, since the value indexes the scores next.
    ASSERT_GE(medianRun, 1);
    ASSERT_LE(medianRun, 3);
    EXPECT_EQ(summary.at("median"), scores[medianRun - 1]);
    // Recomputed from the printed scores, so the rule for equal scores is covered as well: of
    // three equal runs the report must name run 2.
    EXPECT_EQ(Summarise(scores).medianRun, static_cast<std::size_t>(medianRun - 1));
    EXPECT_EQ(summary.at("lowest"), *std::min_element(scores.begin(), scores.end()));
    EXPECT_EQ(summary.at("highest"), *std::max_element(scores.begin(), scores.end()));

    const ResultsFileAnswer file = ReadResultsFile(saved, "CPU");
    ASSERT_EQ(file.status, ResultsFileStatus::Ok);
    // The file must hold the median run, not simply the last or the best one.
    EXPECT_EQ(file.score, scores[medianRun - 1]);
    std::filesystem::remove_all(folder);
}

TEST(RepeatedRuns, TheTextShowsEachRunThenTheSummary) {
    const CliOutcome outcome = RunCliProcess({"fpu", "--seconds", "0", "--runs", "2"});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::size_t first = outcome.out.find("Run 1 of 2: Result: ");
    const std::size_t second = outcome.out.find("Run 2 of 2: Result: ");
    const std::size_t summary = outcome.out.find("\nMedian run's score: ");
    EXPECT_EQ(first, 0u) << outcome.out;
    EXPECT_LT(first, second) << outcome.out;
    EXPECT_LT(second, summary) << outcome.out;
    // A zero-second run may still finish one unit of work on a busy machine,
    // so the median run is the lower of the two printed scores (the first on
    // a tie), not always run 1.
    const auto scoreAt = [&](std::size_t at) {
        return std::stoul(outcome.out.substr(at + std::string("Run 1 of 2: Result: ").size()));
    };
    const char* medianRun = scoreAt(second) < scoreAt(first) ? "(run 2 of 2)" : "(run 1 of 2)";
    EXPECT_NE(outcome.out.find(std::string(medianRun) + ", lowest "), std::string::npos)
        << outcome.out;
}

}  // namespace
