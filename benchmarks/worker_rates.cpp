// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the CPU worker pair and then the FPU worker pair for a given number of
// seconds, as the Benchmark page does, and sets each worker's rate per minute
// against the rate implied by its kernel's median one-cycle time (60 s /
// median). The ratio shows what the run harness costs: the stop-flag tests,
// the counting and the timestamps. The unfinished last cycle of a run costs up
// to one cycle more; "last-cycle" is the ratio that alone would leave.
// A run's rate follows the mean cycle time, which noise (preemption, other
// programs, a shared host) lifts above the median; "to mean" is the ratio to
// 60 s / mean cycle time, which that noise leaves out.
//
// The cycles are timed with the two kernels of the pair side by side, as the
// workers run, half of the span before and half after the workers' run, so
// that a machine whose speed drifts drifts for both alike. Shared machines
// drift by several per cent within seconds, so the measurement is repeated in
// rounds and the median ratio of each worker is given at the end.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include "platform/threads/thread_start.h"
#include "workers/list_sort_kernels.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// One worker with its kernel's cycle and what was measured of it.
struct Worker {
    Worker(const char* workerName, platform::ThreadProc workerProc, std::function<bool()> kernel)
        : name(workerName), proc(workerProc), cycle(std::move(kernel)) {}

    const char* name;
    platform::ThreadProc proc;
    std::function<bool()> cycle;
    std::vector<double> cycleSeconds;  // of the current round
    std::vector<double> ratios;        // to the median, one per round
    std::vector<double> meanRatios;    // to the mean, one per round
};

template <typename M>
std::function<bool()> MatrixCycle() {
    return [m = std::shared_ptr<M>(std::make_unique<M>())] { return RunMatrixCycle(*m); };
}

// Times whole cycles until the deadline; a cycle under way at the deadline is finished.
void TimeCycles(Worker& worker, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        const auto begin = Clock::now();
        if (!worker.cycle()) return;
        worker.cycleSeconds.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
    }
}

void TimeCyclesSideBySide(Worker& matrix, Worker& listSort, std::chrono::milliseconds span) {
    g_stopFlag = 0;
    const auto deadline = Clock::now() + span;
    std::thread first(TimeCycles, std::ref(matrix), deadline);
    std::thread second(TimeCycles, std::ref(listSort), deadline);
    first.join();
    second.join();
}

// Starts the pair as the page does, lets it run, stops it and waits for both.
void RunWorkers(const Worker& matrix, const Worker& listSort, std::uint32_t* counts,
                std::chrono::milliseconds span) {
    counts[0] = counts[1] = counts[2] = 0;
    for (std::uint16_t i = 0; i < 4; ++i) g_threadIndex[i] = i;
    g_doneEventA = platform::CreateManualResetEvent();
    g_doneEventB = platform::CreateManualResetEvent();
    g_stopFlag = 0;
    platform::BeginThread(matrix.proc, &g_threadIndex[1]);
    platform::BeginThread(listSort.proc, &g_threadIndex[2]);
    std::this_thread::sleep_for(span);
    g_stopFlag = 1;
    g_doneEventA->Wait();
    g_doneEventB->Wait();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

void PrintRound(Worker& worker, std::uint32_t rate, int seconds) {
    const double median = Median(worker.cycleSeconds);
    const double implied = median > 0.0 ? 60.0 / median : 0.0;
    worker.ratios.push_back(implied > 0.0 ? rate / implied : 0.0);
    worker.meanRatios.push_back(rate * Mean(worker.cycleSeconds) / 60.0);
    std::printf("%-16s %7zu %11.3f ms %12.1f %10u %8.4f %10.4f %8.4f\n", worker.name,
                worker.cycleSeconds.size(), median * 1000.0, implied, rate, worker.ratios.back(),
                1.0 - median / seconds, worker.meanRatios.back());
    worker.cycleSeconds.clear();
}

void MeasureRound(Worker& matrix, Worker& listSort, std::uint32_t* counts, int seconds) {
    const std::chrono::milliseconds span(seconds * 1000);
    TimeCyclesSideBySide(matrix, listSort, span / 2);
    RunWorkers(matrix, listSort, counts, span);
    TimeCyclesSideBySide(matrix, listSort, span / 2);
    PrintRound(matrix, counts[1], seconds);
    PrintRound(listSort, counts[2], seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (argc > 3 || seconds <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [SECONDS [ROUNDS]]  (10 s, 3 rounds by default)\n",
                     argv[0]);
        return 2;
    }
    Worker workers[] = {
        {"CpuMatrixProc", CpuMatrixProc, MatrixCycle<CpuMatrices>()},
        {"CpuListSortProc", CpuListSortProc, RunCpuListCycle},
        {"FpuMatrixProc", FpuMatrixProc, MatrixCycle<FpuMatrices>()},
        {"FpuListSortProc", FpuListSortProc, RunFpuListCycle},
    };
    std::printf("Each pair runs %d s a round, its cycles are timed for %d s around that.\n",
                seconds, seconds);
    for (int round = 1; round <= rounds; ++round) {
        std::printf("\nRound %d\n%-16s %7s %14s %12s %10s %8s %10s %8s\n", round, "worker",
                    "cycles", "median cycle", "implied/min", "rate/min", "ratio", "last-cycle",
                    "to mean");
        MeasureRound(workers[0], workers[1], g_cpuCounts, seconds);
        MeasureRound(workers[2], workers[3], g_fpuCounts, seconds);
    }
    std::printf("\nMedian over %d rounds%8s %8s\n", rounds, "ratio", "to mean");
    for (const Worker& worker : workers) {
        std::printf("%-16s %8.4f %8.4f\n", worker.name, Median(worker.ratios),
                    Median(worker.meanRatios));
    }
    return 0;
}
