// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bench/run_state.h"
#include "benchmark_page/benchmark_page.h"
#include "results/current_score_folder.h"
#include "results/score_files.h"
#include "support/fake_workers.h"
#include "support/quiet_conditions.h"
#include "support/recording_view.h"
#include "support/temp_program_folder.h"

namespace {

// Takes a BenchmarkPageLogic through whole runs without waiting for a clock: fake workers supply
// the rates, the recording view keeps what the page is told to show, and each test sends the end
// timer by hand. The tests then compare the view's log and outcomes with the score files read back
// and with the global run state.
class EndOfRun : public testing::Test {
protected:
    void SetUp() override {
        // The end of a run moves the progress bar to this value, which is why the expected log
        // holds "position 30".
        g_secondsPerBenchmark = 30;
        BenchmarkPageLogic::Services services;
        // std::ref makes the page call the fixture's own workers object, so rates a test sets
        // after SetUp still reach the run.
        services.beginThread = std::ref(workers);
        services.createTestWindow = [] { return platform::CreateNullTestWindow(); };
        services.describeSystem = [] {
            return SystemDescription{std::string("[ Test CPU, 1000 MHz ]"),
                                     std::string("[ Test display ]")};
        };
        logic = std::make_unique<BenchmarkPageLogic>(view, QuietConditions(services));
        logic->InitDialog();
        // Unlike the page's, so that an FPU description taken from the FPU
        // list instead of the CPU list shows.
        view.lists[PageList::Fpu].at(0) = "[ Line 0 of the FPU list ]";
    }
    // Runs before the members are destroyed, and also after a failed ASSERT, so the page is shut
    // down while the view and the workers still exist.
    void TearDown() override { logic->Shutdown(); }

    // One whole run: the press starts it, and the end timer's message is delivered at once instead
    // of after 30 seconds.
    void Run(TestKind kind) {
        logic->OnTestButton(kind);
        logic->OnTimer(TIMER_BENCH_END);
    }

    TempProgramFolder programFolder;
    RecordingView view;
    FakeWorkers workers;
    // Declared last so that it is destroyed first, before the workers and the view it was given
    // and the folder the score files lie in.
    std::unique_ptr<BenchmarkPageLogic> logic;
};

// One run and all it must leave behind. The order of the rates need not be that of the file: the
// hard-disk worker reports 10485760, 20971520 and the file holds 20971520, 10485760.
struct EndCase {
    TestKind kind;
    std::map<std::uint16_t, std::vector<std::uint32_t>> rates;
    PageList list;
    const char* picture;
    // In the order the page enables them, which is compared exactly and differs by kind: after a
    // 2D run Hdd comes before Fpu. The run's own button is not among them; it gets its picture
    // back instead.
    std::vector<std::string> enabled;
    std::uint32_t score;
    std::string description;
    std::vector<std::uint32_t> fileCounts;
    const char* completion;
};

// Inherits SetUp and Run from the fixture and adds GetParam, so each kind starts from a fresh
// page.
class EndOfEveryKind : public EndOfRun, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfEveryKind, ScoresWritesTheFileAddsTheLineAndReturnsToIdle) {
    const EndCase& c = GetParam();
    // Set before the press, because the press is what starts the workers.
    workers.rates = c.rates;
    logic->OnTestButton(c.kind);
    // Taken once the run has started, so the comparison below covers just what the end timer
    // causes.
    const std::size_t mark = view.log.size();
    logic->OnTimer(TIMER_BENCH_END);

    const std::string line = view.Lines(c.list).at(1);
    // The order matters as much as the entries: the timers stop first, the result is in the list
    // and selected before the box appears, and the bar stays full until the box is closed. Buttons
    // follow last, so no new run can be started from behind the box.
    std::vector<std::string> expected = {"stop 902",
                                         "stop 901",
                                         "stop 903",
                                         "status No benchmark running",
                                         "position 30",
                                         std::string("picture ") + c.picture,
                                         "append " + RecordingView::Name(c.list) + " " + line,
                                         "select " + RecordingView::Name(c.list) + " 1",
                                         std::string("boxi ") + c.completion,
                                         "position 0"};
    for (const std::string& b : c.enabled) expected.push_back("enable " + b);
    EXPECT_EQ(std::vector<std::string>(view.log.begin() + mark, view.log.end()), expected);
    // rfind with position 0 tests for a prefix: a score of 210 needs a line that begins "Result:
    // 210 (". What follows the bracket is left open.
    EXPECT_EQ(line.rfind("Result: " + std::to_string(c.score) + " (", 0), 0u) << line;

    const auto record = ReadCurrentRecord(CategoryOf(c.kind));
    // Fatal on failure, as the record is dereferenced from here on.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, c.score);
    // An empty expectation stands for this machine's partition line.
    EXPECT_EQ(record->description,
              c.description.empty() ? view.ListLine(c.list, 0) : c.description);
    EXPECT_EQ(record->counts, c.fileCounts);
    // The view is handed what the file and the list hold, as one value.
    ASSERT_EQ(view.outcomes.size(), 1u);
    const RunOutcome& outcome = view.outcomes[0];
    EXPECT_TRUE(outcome.measured);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.score, record->score);
    EXPECT_EQ(outcome.description, record->description);
    EXPECT_EQ(outcome.rates, record->counts);
    EXPECT_EQ(outcome.resultLine, line);
    EXPECT_EQ(outcome.completion, c.completion);
    // An empty text means that the score file was written.
    EXPECT_EQ(outcome.keepError, "");
    EXPECT_EQ(g_benchmarkRunning, 0);
    // The outcome above still holds the rates while the slots are zero, so they have to be copied
    // out before the slots are cleared for the next run.
    for (int i = 0; i < DescriptorOf(c.kind).CountSlots(); ++i)
        EXPECT_EQ(DescriptorOf(c.kind).counts[i], 0u);
}

// The CPU and FPU tests have two workers with one rate each, keyed 1 and 2; the 2D and hard-disk
// tests have one worker that reports three and two rates.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, EndOfEveryKind,
    testing::Values(EndCase{TestKind::Cpu,
                            {{1, {300}}, {2, {30}}},
                            PageList::Cpu,
                            "Cpu Cpu",
                            {"Change", "Fpu", "2D", "Hdd"},
                            210,
                            "[ Test CPU, 1000 MHz ]",
                            {300, 30},
                            "CPU test completed successfully."},
                    // The FPU's description is line 0 of the CPU list, not of its own.
                    EndCase{TestKind::Fpu,
                            {{1, {1000}}, {2, {400}}},
                            PageList::Fpu,
                            "Fpu Fpu",
                            {"Change", "Cpu", "2D", "Hdd"},
                            850,
                            "[ Test CPU, 1000 MHz ]",
                            {1000, 400},
                            "FPU test completed successfully."},
                    EndCase{TestKind::Card2D,
                            {{1, {10000, 500, 50}}},
                            PageList::Card2D,
                            "2D 2D",
                            {"Change", "Cpu", "Hdd", "Fpu"},
                            37272,
                            "[ Test display ]",
                            {10000, 500, 50},
                            "2D test completed successfully."},
                    EndCase{TestKind::Hdd,
                            {{1, {10485760, 20971520}}},
                            PageList::Hdd,
                            "Hdd Hdd",
                            {"Change", "Cpu", "2D", "Fpu"},
                            16384,
                            "",
                            {20971520, 10485760},
                            "HDD test completed successfully."}));

TEST_F(EndOfRun, TheNthResultIsLineNAndSelected) {
    for (int n = 1; n <= 3; ++n) {
        Run(TestKind::Cpu);
        EXPECT_EQ(view.ListCount(PageList::Cpu), n + 1);
        EXPECT_EQ(view.selected[PageList::Cpu], n);
        // The counter is a global, so this holds only if it is 0 when the test starts.
        EXPECT_EQ(g_cpuRuns, n);
    }
    EXPECT_EQ(view.ListLine(PageList::Cpu, 0), "[ Test CPU, 1000 MHz ]");
}

TEST_F(EndOfRun, ACompletedRunReplacesOnlyItsOwnCurrentScoreFile) {
    workers.rates = {{1, {300}}, {2, {30}}};
    Run(TestKind::Cpu);
    workers.rates = {{1, {1000}}, {2, {400}}};
    Run(TestKind::Fpu);
    // Both CPU rates are double those of the first run, so the score must go from 210 to 420; a
    // file left over from the first run would still give 210.
    workers.rates = {{1, {600}}, {2, {60}}};
    Run(TestKind::Cpu);
    EXPECT_EQ(ReadCurrentScore(CategoryOf(TestKind::Cpu)), 420u);
    EXPECT_EQ(ReadCurrentScore(CategoryOf(TestKind::Fpu)), 850u);
    // No hard-disk run took place, so the other two must not have made a file for it.
    EXPECT_FALSE(CurrentScoreExists(CategoryOf(TestKind::Hdd)));
}

// The window goes on without its file; the outcome says why it is missing.
TEST_F(EndOfRun, AnUnwritableCurrentScoreFileIsInTheOutcome) {
    // A directory with the file's name makes the write fail for any user, root included, which
    // taking away permissions would not.
    std::filesystem::create_directory(CurrentScorePath(CategoryOf(TestKind::Cpu)));
    Run(TestKind::Cpu);
    ASSERT_EQ(view.outcomes.size(), 1u);
    // The measurement itself succeeded, so a failed write must not turn the run into an unmeasured
    // one.
    EXPECT_TRUE(view.outcomes[0].measured);
    EXPECT_NE(view.outcomes[0].keepError, "");
    EXPECT_EQ(view.boxes, std::vector<std::string>{"i CPU test completed successfully."});
}

// The worker has told the user why (no test file, no window, no memory).
TEST_F(EndOfRun, ARunItsWorkerCouldNotMeasureIsNeitherAnnouncedNorScored) {
    // One page goes through all the kinds in turn, so each failed run must also leave it ready to
    // start the next.
    for (const KindDescriptor& test : KindDescriptors()) {
        SCOPED_TRACE(static_cast<int>(test.kind));
        // Rates in every slot the kind's workers fill, as a measured run has them.
        if (test.workers.size() > 1)
            workers.rates = {{1, {300}}, {2, {30}}};
        else
            workers.rates = {{1, std::vector<std::uint32_t>(test.CountSlots() - 1, 300)}};
        // Boxes are cleared for each kind, while outcomes pile up over the loop; that is why the
        // latest is read with back().
        view.boxes.clear();
        logic->OnTestButton(test.kind);
        g_runFailed = 1;  // as the worker reports it, before its done event
        logic->OnTimer(TIMER_BENCH_END);
        EXPECT_TRUE(view.boxes.empty());
        ASSERT_FALSE(view.outcomes.empty());
        EXPECT_FALSE(view.outcomes.back().measured);
        EXPECT_EQ(view.outcomes.back().resultLine, "");
        EXPECT_EQ(view.ListCount(test.resultList), 1);
        EXPECT_EQ(*test.lineCounter, 0);
        EXPECT_FALSE(CurrentScoreExists(CategoryOf(test.kind)));
        // A failed run has to bring the page back to idle just as a good one does: picture, bar,
        // buttons, status and running flag.
        EXPECT_EQ(view.pictures[test.ownButton], test.idlePicture);
        EXPECT_EQ(view.progress, 0u);
        EXPECT_TRUE(view.enabled[PageButton::Change]);
        EXPECT_EQ(view.status, "No benchmark running");
        EXPECT_EQ(g_benchmarkRunning, 0);
    }
}

// The conditions are read before the run's timers start and after its workers
// have ended, and what they show follows the completion message.
TEST(EndOfRunConditions, AreReadOutsideTheTimedSpanAndEndTheCompletionBox) {
    // Built without the fixture, because the fixture passes its services through QuietConditions
    // and this test needs condition readers of its own.
    TempProgramFolder programFolder;
    RecordingView view;
    FakeWorkers workers;
    BenchmarkPageLogic::Services services;
    services.beginThread = std::ref(workers);
    services.beginConditions = [&view](TestKind test) {
        // Written into the view's own log, so that the readings and the timer calls stand in one
        // sequence and can be compared by position.
        view.log.push_back("conditions before");
        RunConditions conditions;
        conditions.test = test;
        // The single sign set here, so exactly one sentence is expected after the completion
        // message.
        conditions.processor.onBattery = true;
        return conditions;
    };
    services.endConditions = [&view](RunConditions&) {
        view.log.push_back(std::string("conditions after, workers ") +
                           (g_doneEventA->IsSet() && g_doneEventB->IsSet() ? "done" : "running"));
    };
    BenchmarkPageLogic logic(view, services);
    logic.InitDialog();
    logic.OnTestButton(TestKind::Cpu);
    logic.OnTimer(TIMER_BENCH_END);
    logic.Shutdown();

    // Gives the index of the first log entry that begins with the text, or the size of the log
    // when there is none.
    const auto at = [&view](const std::string& start) {
        return std::find_if(view.log.begin(), view.log.end(),
                            [&](const std::string& entry) { return entry.rfind(start, 0) == 0; }) -
               view.log.begin();
    };
    EXPECT_LT(at("conditions before"), at("start 901"));
    EXPECT_LT(at("stop 901"), at("conditions after, workers done"));
    EXPECT_EQ(view.boxes, std::vector<std::string>{
                              "i CPU test completed successfully.\n\nThe computer runs on battery; "
                              "power saving may lower the score."});
    ASSERT_EQ(view.outcomes.size(), 1u);
    EXPECT_EQ(view.outcomes[0].notes.at(0).key, "on_battery");
}

TEST_F(EndOfRun, ACancelledRunLeavesListFileAndCounterAsTheyWere) {
    logic->OnTestButton(TestKind::Cpu);
    // A second press of the same button during a run cancels it; the end timer is not sent here.
    logic->OnTestButton(TestKind::Cpu);
    EXPECT_EQ(view.ListCount(PageList::Cpu), 1);
    EXPECT_EQ(g_cpuRuns, 0);
    EXPECT_FALSE(CurrentScoreExists(CategoryOf(TestKind::Cpu)));
}

}  // namespace
