// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_plan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/commands/run_all.h"
#include "cli/options/exit_status.h"
#include "cli/run/run_series.h"
#include "cli/run/series_interval.h"

namespace {

using Scores = std::vector<std::uint32_t>;

// Stand-in runs: each call answers the next score, and records its label.
struct StandIn {
    // cancelledCall counts from 0 and includes warm-up runs; the default is a number that no call
    // reaches.
    explicit StandIn(Scores answers, std::size_t cancelledCall = SIZE_MAX)
        : scores(std::move(answers)), failAt(cancelledCall) {}

    Scores scores;
    std::vector<std::string> labels;
    std::size_t failAt;  // the call that is cancelled

    // The returned function holds a pointer to this object, which must therefore outlive the plan
    // that calls it. The number of labels so far serves as the call's index, so it is read before
    // the new label is added. A cancelled call leaves its label but no report, and asking for more
    // scores than were given throws from at().
    RunOne Runner() {
        return [this](const std::string& label) {
            const std::size_t call = labels.size();
            labels.push_back(label);
            SingleRun run;
            if (call == failAt) {
                run.status = 130;
                return run;
            }
            RunReport report;
            report.test = TestKind::Cpu;
            report.record = {scores.at(call), "[ CPU ]", {scores.at(call), scores.at(call)}};
            run.report = report;
            return run;
        };
    }
};

RunPlan Automatic(std::size_t maxRuns = 15, double precision = 1) {
    RunPlan plan;
    plan.automatic = true;
    plan.maxRuns = maxRuns;
    plan.precisionPercent = precision;
    return plan;
}

// Warm-up runs come on top of the counted ones: Fixed(3, 2) makes five calls.
RunPlan Fixed(std::size_t runs, std::size_t warmup = 0) {
    RunPlan plan;
    plan.runs = runs;
    plan.warmup = warmup;
    return plan;
}

// Every run passed in must have finished, because a cancelled one has no report to read. The
// scores stay in the order of the runs.
Scores KeptScores(const std::vector<SingleRun>& runs) {
    Scores kept;
    for (const SingleRun& run : runs) kept.push_back(run.report->record.score);
    return kept;
}

// The intervals worked out by hand. Six runs: from the lowest to the highest
// (96.9 %); nine: from the 2nd to the 8th (96.1 %). The percentage is the
// wider side's distance from the median run's score, the one printed.
struct StopCase {
    const char* what;
    RunPlan plan;
    // Spare scores at the end let a plan that runs too long fail on its count, where a list cut to
    // size would throw.
    Scores scores;
    std::size_t runs;  // that the plan took
    bool precise;
    double intervalPercent;
};

const StopCase kStops[] = {
    // Median run 1000; 996 and 1004 lie 4 from it: 0.4 %.
    {"precise at the least runs",
     Automatic(),
     {1000, 1002, 998, 1004, 996, 1001, 1, 1},
     6,
     true,
     0.4},
    // 6 to 8 runs keep the 1100 inside (1st to last); at 9 the 2nd to the 8th
    // are all 1000.
    {"precise once the interval drops an outlier",
     Automatic(),
     {1000, 1100, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1, 1},
     9,
     true,
     0},
    // Median run 900 (the lower middle), 1100 at 8 runs: 200 of 900, 22.2 %.
    {"the most runs first",
     Automatic(8),
     {900, 1100, 900, 1100, 900, 1100, 900, 1100, 1, 1},
     8,
     false,
     100 * 200 / 900.0},
    // The same runs are precise enough for a wider precision at once.
    {"a wider precision",
     Automatic(8, 25),
     {900, 1100, 900, 1100, 900, 1100, 1, 1},
     6,
     true,
     100 * 200 / 900.0},
};

TEST(AutomaticRuns, StopWhenTheMediansIntervalIsPreciseOrAtTheMostRuns) {
    for (const StopCase& c : kStops) {
        SCOPED_TRACE(c.what);
        StandIn standIn(c.scores);
        const PlannedRuns planned = RunPlanned(c.plan, false, standIn.Runner());
        EXPECT_EQ(planned.status, kExitDone);
        ASSERT_EQ(planned.runs.size(), c.runs);
        // Set for automatic plans only, and the lines below read through it, so a missing value
        // has to end the test here.
        ASSERT_TRUE(planned.autoStop);
        EXPECT_EQ(planned.autoStop->precise, c.precise);
        // The percentage comes from a division, so it is compared with a tolerance.
        EXPECT_NEAR(planned.autoStop->intervalPercent, c.intervalPercent, 1e-9);
        // An automatic plan cannot know its final count in advance, so the label names the upper
        // limit.
        EXPECT_EQ(standIn.labels.front(), "Run 1 of up to " + std::to_string(c.plan.maxRuns));
    }
}

TEST(AutomaticRuns, AFixedCountRunsWholeAndTheMedianIsTheLowerMiddleRun) {
    // Sorted with ties in run order, the run indices begin 7, 0, 1, 2. The lower middle of eight
    // is the fourth, which is run 2.
    StandIn standIn({1000, 1000, 1000, 1000, 1000, 1000, 1000, 990});
    const RunSeries series = SeriesOf(RunPlanned(Fixed(8), false, standIn.Runner()));
    EXPECT_EQ(series.runs.size(), 8u);
    EXPECT_FALSE(series.autoStop);
    EXPECT_EQ(series.summary.medianRun, 2u);  // 990 and three 1000s below it
    EXPECT_EQ(standIn.labels.back(), "Run 8 of 8");
}

TEST(AutomaticRuns, AStoppedRunEndsThePlanWithItsStatus) {
    for (std::size_t failAt : {0u, 1u, 4u}) {
        StandIn standIn({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, failAt);
        RunPlan plan = Automatic();
        // With two warm-up runs, the failing calls 0 and 1 are both warm-ups and call 4 is the
        // third counted run, so the plan must stop at once in either phase.
        plan.warmup = 2;
        const PlannedRuns planned = RunPlanned(plan, false, standIn.Runner());
        EXPECT_EQ(planned.status, 130) << failAt;
        EXPECT_EQ(standIn.labels.size(), failAt + 1);
        // The stopping rule never came to a decision, so there is none to report.
        EXPECT_FALSE(planned.autoStop);
    }
}

TEST(WarmupRuns, AreRunFirstAndDropped) {
    // Were the cold runs kept, the lowest would be 1 and the median 1000.
    StandIn standIn({1, 2, 1010, 1000, 1020});
    const RunSeries series = SeriesOf(RunPlanned(Fixed(3, 2), false, standIn.Runner()));
    EXPECT_EQ(standIn.labels, (std::vector<std::string>{"Warm-up 1 of 2", "Warm-up 2 of 2",
                                                        "Run 1 of 3", "Run 2 of 3", "Run 3 of 3"}));
    // Kept in the order they were run, although the median is taken from the sorted scores 1000,
    // 1010, 1020.
    EXPECT_EQ(KeptScores(series.runs), (Scores{1010, 1000, 1020}));
    EXPECT_EQ(series.warmupDropped, 2u);
    EXPECT_EQ(series.summary.median, 1010u);
    EXPECT_EQ(series.summary.lowest, 1000u);
    EXPECT_FALSE(series.IsSingleRun());  // its report says what was dropped

    const nlohmann::json json = nlohmann::json::parse(SeriesJson(series));
    EXPECT_EQ(json.at("summary").at("warmup_dropped"), 2);
    EXPECT_EQ(json.at("runs").size(), 3u);
    EXPECT_NE(SeriesText(series).find("\nWarm-up: 2 runs dropped before these\n"),
              std::string::npos);

    // A single counted run after a warm-up still gets the series form with its summary: the 5 is
    // dropped and 1234 is the median.
    StandIn single({5, 1234});
    const RunSeries one = SeriesOf(RunPlanned(Fixed(1, 1), false, single.Runner()));
    EXPECT_EQ(single.labels, (std::vector<std::string>{"Warm-up 1 of 1", "Run 1 of 1"}));
    EXPECT_EQ(nlohmann::json::parse(SeriesJson(one)).at("summary").at("median"), 1234);
}

struct IntervalCase {
    const char* what;
    RunPlan plan;
    Scores scores;
    std::string lines;  // IntervalLines
};

// The ten-run case, sorted, is 900, 985, 995, five times 1000, 1010, 1020. The 2nd is 985 and the
// 9th is 1010; the wider side lies 15 from 1000, hence 1.5 %. In the noisy case the lower side is
// 0 away and the upper 200 of 900, and the larger of the two is printed.
const IntervalCase kIntervals[] = {
    {"three runs",
     Fixed(3),
     {1000, 1010, 990},
     "95 % interval of the median: needs at least 6 runs, not 3\n"},
    {"five runs",
     Fixed(5),
     {1000, 1010, 990, 1000, 1000},
     "95 % interval of the median: needs at least 6 runs, not 5\n"},
    // Ten runs: the 2nd to the 9th (97.9 %); middle 1000.
    {"ten runs",
     Fixed(10),
     {1000, 1000, 1000, 1000, 1000, 985, 1020, 1010, 995, 900},
     "95 % interval of the median: 985 to 1010 (within \u00b11.5 %)\n"},
    {"precise",
     Automatic(),
     {1000, 1002, 998, 1004, 996, 1001},
     "95 % interval of the median: 996 to 1004 (within \u00b10.4 %)\n"
     "Stopped: precise to \u00b10.4 % after 6 runs\n"},
    {"too noisy",
     Automatic(8),
     {900, 1100, 900, 1100, 900, 1100, 900, 1100},
     "95 % interval of the median: 900 to 1100 (within \u00b122.2 %)\n"
     "Stopped: still \u00b122.2 % after 8 runs: the machine is too noisy for \u00b11 %; see the "
     "notes\n"},
};

TEST(SeriesInterval, TheSummarySaysTheIntervalOrHowManyRunsItNeedsAndWhyAutoStopped) {
    for (const IntervalCase& c : kIntervals) {
        SCOPED_TRACE(c.what);
        StandIn standIn(c.scores);
        const RunSeries series = SeriesOf(RunPlanned(c.plan, false, standIn.Runner()));
        EXPECT_EQ(IntervalLines(series), c.lines);
        const std::string text = SeriesText(series);
        // The leading newline makes sure that the interval starts a line of its own in the full
        // report.
        EXPECT_NE(text.find("\n" + c.lines), std::string::npos) << text;

        const nlohmann::json summary = nlohmann::json::parse(SeriesJson(series)).at("summary");
        // Even from the lowest to the highest, five runs hold the median with a chance of only 1 -
        // 2 / 2^5, or 93.75 %. Six reach 96.9 %, so below that the JSON gives null and the count
        // that is needed.
        if (series.runs.size() < 6) {
            EXPECT_TRUE(summary.at("interval").is_null());
            EXPECT_EQ(summary.at("interval_needs_runs"), 6);
        } else {
            EXPECT_EQ(summary.at("interval").at("low"), series.summary.interval->low);
            // The level is a fraction, not a percentage. It moves in steps with the number of
            // runs, so it is at least 0.95 and seldom equal to it.
            EXPECT_GE(summary.at("interval").at("level").get<double>(), 0.95);
        }
        // Only an automatic plan that used up its runs counts as noisy. The fixed ten runs are
        // within 1.5 % and get no imprecise_median note, since no precision was asked of them.
        const bool noisy = series.autoStop && !series.autoStop->precise;
        EXPECT_EQ(summary.at("auto_stop").is_null(), !series.autoStop);
        if (series.autoStop) {
            EXPECT_EQ(summary.at("auto_stop").at("rule"), noisy ? "max_runs" : "precise");
        }
        bool noted = false;
        for (const nlohmann::json& note : summary.at("notes"))
            noted = noted || note.at("key") == "imprecise_median";
        EXPECT_EQ(noted, noisy);
    }
}

// all's table: the interval beside the spread, or a dash below 6 runs.
TEST(SeriesInterval, AllsTableGivesItBesideTheSpread) {
    // Sorted, these are 996, 998, 1000, 1001, 1002, 1004. The lower middle is 1000, and the
    // interval reaches 4 to either side of it, which is the 0.4 % in the table.
    StandIn six({1000, 1002, 998, 1004, 996, 1001});
    StandIn three({1000, 1010, 990});
    const RunSeries cpu = SeriesOf(RunPlanned(Fixed(6), false, six.Runner()));
    const RunSeries fpu = SeriesOf(RunPlanned(Fixed(3), false, three.Runner()));
    EXPECT_EQ(AllTestsTable({AllTestsRowOf(TestKind::Cpu, cpu), AllTestsRowOf(TestKind::Fpu, fpu)}),
              "Test         Median   Runs       Lowest      Highest   Spread  Interval\n"
              "cpu            1000      6          996         1004     0.2 %    \u00b10.4 %\n"
              "fpu            1000      3          990         1010     1.0 %         -\n");
}

}  // namespace
