// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchmark_page/benchmark_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "bench/run_state.h"
#include "platform/text/error_text.h"
#include "results/categories.h"
#include "support/fake_workers.h"
#include "support/recording_view.h"
#include "workers/worker_procs.h"

namespace {

// Drives the benchmark page's logic with a recording view, fake workers and null test windows, and
// checks starts, cancels, timer ticks and failures through the log of view calls and the global
// run state. That state outlives a test, so SetUp presets the run length, the partition and the
// running flag before it builds the logic. Most tests press a kind's button: the first press
// starts a run, the next one cancels it. TearDown shuts the logic down while the fakes it works
// with still exist. The last tests need no page and check the table of kinds.
class BenchmarkPageTest : public testing::Test {
protected:
    void SetUp() override {
        g_secondsPerBenchmark = 30;
        g_hddPartition = 'C';
        g_benchmarkRunning = 0;
        BenchmarkPageLogic::Services services;
        // The thread start numbered failingStart throws, as std::thread does
        // when the system has no thread to give.
        services.beginThread = [this](platform::ThreadProc proc, const std::uint16_t* arg) {
            // The count is raised before the comparison, so the first start is number 1 and the
            // default failingStart of 0 matches no start.
            if (++threadStarts == failingStart)
                throw std::system_error(EAGAIN, std::generic_category(), "thread start");
            workers(proc, arg);
        };
        services.createTestWindow = [this] {
            // The fixture keeps a handle of its own, so a test can still look at a window after
            // the page has let go of it.
            windows.push_back(platform::CreateNullTestWindow());
            return windows.back();
        };
        // A fixed description keeps the tests independent of the machine they run on.
        services.describeSystem = [] {
            return SystemDescription{std::string("[ Test CPU, 1000 MHz ]"),
                                     std::string("[ Test display ]")};
        };
        logic = std::make_unique<BenchmarkPageLogic>(view, services);
    }
    void TearDown() override { logic->Shutdown(); }

    // Copies the log from the given entry on, so that one press can be compared apart from those
    // before it.
    std::vector<std::string> LogFrom(std::size_t first) const {
        return {view.log.begin() + first, view.log.end()};
    }

    RecordingView view;
    FakeWorkers workers;
    int threadStarts = 0, failingStart = 0;
    std::vector<platform::TestWindowHandle> windows;
    // Declared last and so destroyed first, before the view and the workers it was given.
    std::unique_ptr<BenchmarkPageLogic> logic;
};

// One row for a kind and a run length: the view calls expected from the starting press and from
// the cancelling press, and the worker procedures in the order they are started.
struct StartCase {
    TestKind kind;
    std::uint16_t seconds;
    std::vector<std::string> startLog;
    std::vector<platform::ThreadProc> procs;
    std::vector<std::string> cancelLog;
};

class StartAndCancel : public BenchmarkPageTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartAndCancel, FollowTheTestsTable) {
    const StartCase& c = GetParam();
    const KindDescriptor& test = DescriptorOf(c.kind);
    g_secondsPerBenchmark = c.seconds;
    // Values other than zero go in first, here and in g_progressSeconds, so that the zeros checked
    // below prove that the start cleared them.
    std::fill(test.counts, test.counts + test.CountSlots(), 77u);
    g_progressSeconds = 9;

    logic->OnTestButton(c.kind);

    EXPECT_EQ(view.log, c.startLog);
    EXPECT_EQ(g_benchmarkRunning, 1);
    EXPECT_EQ(g_runningTest, c.kind);
    EXPECT_EQ(g_stopFlag.load(), 0);
    EXPECT_EQ(g_progressSeconds, 0);
    for (int i = 0; i < test.CountSlots(); ++i) {
        EXPECT_EQ(test.counts[i], 0u) << "slot " << i;
        EXPECT_EQ(g_threadIndex[i], i);
    }
    // An assertion, because the loop below indexes the started workers by the expected number and
    // must not run past the end.
    ASSERT_EQ(workers.started.size(), c.procs.size());
    for (std::size_t i = 0; i < c.procs.size(); ++i) {
        EXPECT_EQ(workers.started[i].first, c.procs[i]);
        // Workers are numbered from 1: the first gets 1, the second 2.
        EXPECT_EQ(workers.started[i].second, i + 1);
    }
    ASSERT_TRUE(g_doneEventA);
    EXPECT_EQ(windows.size(), test.drawsInWindow ? 1u : 0u);
    if (test.drawsInWindow) {
        EXPECT_TRUE(windows[0]->IsShown());
    }

    // Marks the end of the start's entries, so the second press is compared by its own entries
    // alone.
    const std::size_t mark = view.log.size();
    logic->OnTestButton(c.kind);

    EXPECT_EQ(LogFrom(mark), c.cancelLog);
    EXPECT_EQ(g_benchmarkRunning, 0);
    EXPECT_EQ(g_stopFlag.load(), 1);
    EXPECT_EQ(g_runningTest, c.kind) << "the kind of the last run is kept";
    EXPECT_TRUE(view.timers.empty());
    if (test.drawsInWindow) {
        EXPECT_FALSE(windows[0]->IsShown());
    }
}

const char* const kIdle = "status No benchmark running";
// Shared by both 2D rows, as the calls of a cancel do not depend on the run length.
const std::vector<std::string> k2dCancel = {
    "stop 902",   "stop 901",      "stop 903",
    kIdle,        "picture 2D 2D", "box! 2D test was cancelled.",
    "position 0", "enable Change", "enable Cpu",
    "enable Hdd", "enable Fpu"};

// Timer 901 runs for the whole length in milliseconds and 902 has 5000 in every row. Timer 903 is
// started for 2D with a third of the length, rounded down (10 seconds give 3333), and for HDD with
// half of it (30 seconds give 15000). CPU and FPU runs do not start 903, yet their cancel stops it
// too.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, StartAndCancel,
    testing::Values(
        StartCase{TestKind::Cpu,
                  30,
                  {"picture Cpu Running", "disable Change", "disable Fpu", "disable 2D",
                   "disable Hdd", "status Running CPU tests, 2 threads...", "range 30",
                   "position 1", "start 901 30000", "start 902 5000"},
                  {CpuMatrixProc, CpuListSortProc},
                  {"stop 902", "stop 901", "stop 903", kIdle, "picture Cpu Cpu",
                   "box! CPU test was cancelled.", "position 0", "enable Change", "enable Fpu",
                   "enable 2D", "enable Hdd"}},
        StartCase{TestKind::Fpu,
                  60,
                  {"picture Fpu Running", "disable Change", "disable Cpu", "disable 2D",
                   "disable Hdd", "status Running FPU tests, 2 threads...", "range 60",
                   "position 1", "start 901 60000", "start 902 5000"},
                  {FpuMatrixProc, FpuListSortProc},
                  {"stop 902", "stop 901", "stop 903", kIdle, "picture Fpu Fpu",
                   "box! FPU test was cancelled.", "position 0", "enable Change", "enable Cpu",
                   "enable 2D", "enable Hdd"}},
        StartCase{TestKind::Card2D,
                  30,
                  {"picture 2D Running", "disable Change", "disable Cpu", "disable Hdd",
                   "disable Fpu", "status Running 2D tests...", "range 30", "position 1",
                   "start 901 30000", "start 903 10000", "start 902 5000"},
                  {Test2DProc},
                  k2dCancel},
        StartCase{TestKind::Card2D,
                  10,
                  {"picture 2D Running", "disable Change", "disable Cpu", "disable Hdd",
                   "disable Fpu", "status Running 2D tests...", "range 10", "position 1",
                   "start 901 10000", "start 903 3333", "start 902 5000"},
                  {Test2DProc},
                  k2dCancel},
        StartCase{TestKind::Hdd,
                  30,
                  {"picture Hdd Running", "disable Change", "disable Cpu", "disable 2D",
                   "disable Fpu", "status Running HDD tests on partition C:...", "range 30",
                   "position 1", "start 901 30000", "start 903 15000", "start 902 5000"},
                  {HddTestProc},
                  {"stop 902", "stop 901", "stop 903", kIdle, "picture Hdd Hdd",
                   "box! HDD test was cancelled.", "position 0", "enable Change", "enable Cpu",
                   "enable 2D", "enable Fpu"}}));

// A length of 0 would give periods of 0 ms; both timers get 10 ms instead, while the progress
// range stays 0.
TEST_F(BenchmarkPageTest, ZeroSecondRunGetsTheShortestTimerPeriodsAndAnEmptyRange) {
    g_secondsPerBenchmark = 0;
    logic->OnTestButton(TestKind::Hdd);
    EXPECT_EQ(view.progressMax, 0u);
    EXPECT_EQ(view.timers[TIMER_BENCH_END], 10u);
    EXPECT_EQ(view.timers[TIMER_PHASE], 10u);
}

TEST_F(BenchmarkPageTest, ANewStartWaitsForTheCancelledWorkersBeforeZeroingTheCounts) {
    // The rates 500 and 40 would show up in count slots 1 and 2 if a worker of the cancelled run
    // wrote after the new start had zeroed them.
    workers.rates[1] = {500};
    workers.rates[2] = {40};
    logic->OnTestButton(TestKind::Cpu);
    logic->OnTestButton(TestKind::Cpu);  // cancel: the fakes store their rates when they see it
    // The new run's fakes leave nothing: only the stop flag, a relaxed store,
    // would order their writes after the reads below.
    workers.rates.clear();
    logic->OnTestButton(TestKind::Cpu);
    EXPECT_EQ(g_cpuCounts[1], 0u);
    EXPECT_EQ(g_cpuCounts[2], 0u);
}

TEST_F(BenchmarkPageTest, EachTwoDStartCreatesANewWindowAndTheOldOneIsReleased) {
    // Start, cancel, start: three presses, but only the two starts create a window.
    logic->OnTestButton(TestKind::Card2D);
    logic->OnTestButton(TestKind::Card2D);
    logic->OnTestButton(TestKind::Card2D);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows[1]->IsShown());
    EXPECT_EQ(g_testWindow, windows[1]);
    EXPECT_EQ(windows[0].use_count(), 1) << "only the test still holds the first window";
}

TEST_F(BenchmarkPageTest, ProgressTicksAddTheStepAndPhaseTicksRaiseTheFlag) {
    g_secondsPerBenchmark = 12;
    logic->OnTestButton(TestKind::Hdd);
    EXPECT_EQ(view.progress, 1u);
    logic->OnTimer(TIMER_PROGRESS);
    // The bar is put at 1 on start while the counted seconds begin at 0. The first tick therefore
    // leads to 5, not 6, and the second to 10.
    EXPECT_EQ(view.progress, 5u);
    logic->OnTimer(TIMER_PROGRESS);
    EXPECT_EQ(view.progress, 10u);
    EXPECT_EQ(g_phaseFlag.load(), 0);
    logic->OnTimer(TIMER_PHASE);
    EXPECT_EQ(g_phaseFlag.load(), 1);
    // An id that belongs to none of the page's timers leaves the bar alone.
    logic->OnTimer(4711);
    EXPECT_EQ(view.progress, 10u);
}

TEST_F(BenchmarkPageTest, AThreadThatCannotStartRefusesTheRunAndLeavesThePageIdle) {
    // The FPU row lets its first worker start and fails the second, so a half-started run has to
    // be taken back as well.
    const struct {
        TestKind kind;
        int failingStart;  // 1: no worker ran; 2: the first one did
    } cases[] = {{TestKind::Cpu, 1}, {TestKind::Fpu, 2}, {TestKind::Card2D, 1}, {TestKind::Hdd, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.kind) << " at start " << c.failingStart);
        const KindDescriptor& test = DescriptorOf(c.kind);
        // The counter runs on through the loop and includes the good starts at the end of each
        // round, so it must begin again for failingStart to fit.
        threadStarts = 0;
        failingStart = c.failingStart;
        view.boxes.clear();
        logic->OnTestButton(c.kind);
        EXPECT_EQ(view.boxes, std::vector<std::string>{"! Error starting test thread!\n" +
                                                       platform::ErrorText(EAGAIN)});
        EXPECT_EQ(g_benchmarkRunning, 0);
        // A refused run leaves no kind behind, whereas a cancelled one keeps its kind.
        EXPECT_EQ(g_runningTest, TestKind::None);
        EXPECT_TRUE(view.timers.empty());
        EXPECT_EQ(view.status, "No benchmark running");
        EXPECT_EQ(view.pictures[test.ownButton], test.idlePicture);
        EXPECT_EQ(view.progress, 0u);
        for (PageButton other : test.otherButtons) EXPECT_TRUE(view.enabled[other]);
        EXPECT_FALSE(g_testWindow);
        // Nothing waits for the worker that never ran: this returns at once.
        std::thread waiter(WaitForLatestWorkers);
        // The wait runs on a thread of its own while this one watches the same events with a limit
        // of 10 seconds each. The second event can be null, so it is tested before use.
        const bool returned = g_doneEventA->WaitFor(std::chrono::seconds(10)) &&
                              (!g_doneEventB || g_doneEventB->WaitFor(std::chrono::seconds(10)));
        if (!returned)  // frees the waiter: the failure shows instead of a hang
            for (const platform::EventHandle& event : {g_doneEventA, g_doneEventB})
                if (event) event->Set();
        // A thread must be joined before its object goes, or the program is terminated.
        waiter.join();
        EXPECT_TRUE(returned);
        // The page takes the next start as usual.
        failingStart = 0;
        // With the failure switched off the same button starts a run, and the press after it
        // cancels that run so the next row begins with an idle page.
        logic->OnTestButton(c.kind);
        EXPECT_EQ(g_benchmarkRunning, 1);
        logic->OnTestButton(c.kind);
    }
}

TEST_F(BenchmarkPageTest, StartUpResetsTheCountsTheCountersAndThePartition) {
    // Everything that start-up has to reset is given another value first; otherwise the checks
    // could pass on values left from before.
    g_hddPartition = 'E';
    g_cpuRuns = g_fpuRuns = g_2dRuns = g_hddRuns = 5;
    g_benchmarkRunning = 1;
    for (const KindDescriptor& test : KindDescriptors())
        std::fill(test.counts, test.counts + test.CountSlots(), 77u);
    logic->InitDialog();
    EXPECT_EQ(g_hddPartition, 'C');
    for (std::int32_t counter : {g_cpuRuns, g_fpuRuns, g_2dRuns, g_hddRuns}) EXPECT_EQ(counter, 0);
    EXPECT_EQ(g_benchmarkRunning, 0);
    for (const KindDescriptor& test : KindDescriptors())
        for (int i = 0; i < test.CountSlots(); ++i) EXPECT_EQ(test.counts[i], 0u);
}

// DescriptorOf throws for a code without a descriptor, while FindDescriptor answers null, TestName
// an empty text and IsKind false. Code that may meet None has to use the last three.
TEST(TestKinds, NoneAndUnknownCodesNameNoTest) {
    EXPECT_THROW(DescriptorOf(TestKind::None), std::out_of_range);
    EXPECT_THROW(DescriptorOf(static_cast<TestKind>(5)), std::out_of_range);
    EXPECT_EQ(DescriptorOf(TestKind::Hdd).kind, TestKind::Hdd);
    EXPECT_EQ(FindDescriptor(TestKind::None), nullptr);
    EXPECT_EQ(TestName(TestKind::None), std::string());
    EXPECT_FALSE(IsKind(TestKind::None, &KindDescriptor::usesPartition));
}

// Each rate has a slot of its own in the count array, and each slot a rate;
// the names lead back to their kind.
TEST(TestKinds, EachDescriptorIsWholeAndItsNamesLeadBack) {
    // The sorted slots must be exactly 1 to the number of rates. For two rates, slots 2 and 1
    // pass, while 1 and 1 or 1 and 3 fail; slot 0 belongs to no rate.
    for (const KindDescriptor& d : KindDescriptors()) {
        std::vector<int> slots;
        for (const RateDescriptor& rate : d.rates) slots.push_back(rate.slot);
        std::sort(slots.begin(), slots.end());
        std::vector<int> expected(d.rates.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(slots, expected) << d.cliName;
        EXPECT_EQ(FindTest(d.cliName), d.kind);
        EXPECT_EQ(d.category.kind, d.kind);
        EXPECT_EQ(d.category.countLines, static_cast<int>(d.rates.size()));
        // Compares addresses: the lookup by name must give the very object that the kind leads to,
        // not an equal copy.
        EXPECT_EQ(FindCategory(d.category.name), &CategoryOf(d.kind));
    }
}

}  // namespace
