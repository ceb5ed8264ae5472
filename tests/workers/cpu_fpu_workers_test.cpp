// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "platform/threads/thread_start.h"
#include "tests/workers/asked_while.h"
#include "workers/cycle_worker.h"
#include "workers/elapsed.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

namespace {

// A worker pair as the page starts it: the matrix worker with index 1 and
// event A, the list-sort worker with index 2 and event B.
struct WorkerPair {
    const char* name;
    platform::ThreadProc matrixProc;
    platform::ThreadProc listSortProc;
    std::uint32_t* counts;
};

void PrintTo(const WorkerPair& pair, std::ostream* out) { *out << pair.name; }

const WorkerPair kPairs[] = {
    {"Cpu", CpuMatrixProc, CpuListSortProc, g_cpuCounts},
    {"Fpu", FpuMatrixProc, FpuListSortProc, g_fpuCounts},
};

// Whether value is what RateOf makes of some count over 1..maxTenths tenths
// (or 0): a count of a few dozen cycles is not.
bool IsRatePerMinute(std::uint32_t value, std::int64_t maxTenths) {
    if (value == 0) return true;
    for (std::int64_t tenths = 1; tenths <= maxTenths; ++tenths) {
        for (std::uint64_t count = 1; RateOf(count, tenths, kPerMinute) <= value; ++count) {
            if (RateOf(count, tenths, kPerMinute) == value) return true;
        }
    }
    return false;
}

class CpuFpuWorkers : public ::testing::TestWithParam<WorkerPair> {
protected:
    void SetUp() override {
        counts = GetParam().counts;
        counts[0] = counts[1] = counts[2] = 0;
        for (std::uint16_t i = 0; i < 4; ++i) g_threadIndex[i] = i;
        g_doneEventA = platform::CreateManualResetEvent();
        g_doneEventB = platform::CreateManualResetEvent();
        g_stopFlag = 0;
    }
    void TearDown() override { g_stopFlag = 0; }

    void ExpectBothDone() {
        // A guard against a worker that never stops, not a speed check.
        constexpr std::chrono::seconds kHang{20};
        EXPECT_TRUE(g_doneEventA->WaitFor(kHang)) << "matrix worker";
        EXPECT_TRUE(g_doneEventB->WaitFor(kHang)) << "list-sort worker";
    }

    std::uint32_t* counts = nullptr;
};

TEST_P(CpuFpuWorkers, StoppedBeforeTheFirstCycleReportZeroAndSignal) {
    g_stopFlag = 1;
    GetParam().matrixProc(&g_threadIndex[1]);
    EXPECT_TRUE(g_doneEventA->IsSet());
    EXPECT_FALSE(g_doneEventB->IsSet());
    GetParam().listSortProc(&g_threadIndex[2]);
    EXPECT_TRUE(g_doneEventB->IsSet());
    EXPECT_EQ(counts[0], 0u);
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[2], 0u);
}

TEST_P(CpuFpuWorkers, AStopDuringTheRunLeavesRatesPerMinute) {
    const platform::Timestamp start = platform::Now();
    platform::BeginThread(GetParam().matrixProc, &g_threadIndex[1]);
    platform::BeginThread(GetParam().listSortProc, &g_threadIndex[2]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    g_stopFlag = 1;
    ExpectBothDone();
    // Each worker measured a part of this span; one tenth more covers the truncation.
    const std::int64_t maxTenths = ElapsedTenths(start, platform::Now()) + 1;
    EXPECT_TRUE(IsRatePerMinute(counts[1], maxTenths)) << counts[1];
    EXPECT_TRUE(IsRatePerMinute(counts[2], maxTenths)) << counts[2];
    EXPECT_EQ(counts[0], 0u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CpuFpuWorkers, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CycleWorker, RunningOutOfMemoryIsReportedAndFailsTheRun) {
    // At the set-up, and after a few cycles.
    for (int cyclesBefore : {-1, 3}) {
        SCOPED_TRACE(cyclesBefore);
        g_runFailed = 0;
        std::uint32_t slot = 0;
        CycleSpan span;
        const platform::EventHandle done = platform::CreateManualResetEvent();
        const auto makeCycle = [cyclesBefore] {
            if (cyclesBefore < 0) throw std::bad_alloc();
            return [left = cyclesBefore]() mutable {
                if (left-- == 0) throw std::bad_alloc();
                return true;
            };
        };
        const std::vector<std::string> asked =
            AskedWhile([&] { CountCyclesPerMinute(slot, span, done, makeCycle); }, *done);
        EXPECT_EQ(asked, std::vector<std::string>{
                             "Error allocating test memory!\nCannot allocate memory"});
        EXPECT_EQ(g_runFailed.load(), 1);
        EXPECT_TRUE(done->IsSet());
    }
    g_runFailed = 0;
}

// The span's clock is read between cycles: it holds the completed cycles and
// ends before the abandoned one, however long that one takes.
TEST(CycleWorker, SpanEndsWhereTheLastCompletedCycleEnded) {
    std::uint32_t slot = 0;
    CycleSpan span;
    std::vector<std::int64_t> cycleStarts;
    std::int64_t lastCompletedEnd = 0;
    const std::int64_t before = platform::MonotonicNanoseconds();
    CountCyclesPerMinute(slot, span, platform::CreateManualResetEvent(), [&] {
        return [&] {
            cycleStarts.push_back(platform::MonotonicNanoseconds());
            if (cycleStarts.size() <= 3) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                lastCompletedEnd = platform::MonotonicNanoseconds();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return false;
        };
    });
    ASSERT_EQ(cycleStarts.size(), 4u);
    EXPECT_EQ(span.cycles, 3u);
    EXPECT_GE(span.nanoseconds, lastCompletedEnd - cycleStarts[0]);
    EXPECT_LE(span.nanoseconds, cycleStarts[3] - before);
}

}  // namespace
