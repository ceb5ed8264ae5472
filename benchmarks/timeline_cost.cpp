// SPDX-License-Identifier: GPL-3.0-or-later
// What sampling a run's timeline costs its score. The CPU worker pair runs as
// the page starts it, in pairs of rounds: one with the main thread asleep, one
// with it reading the workers' counts as kelvo-cli's sampler does, the order
// swapped from pair to pair so that a drifting machine drifts for both alike.
// The sampler reads at the command line's own period, or, with a PERIOD_MS,
// that often, to magnify the cost: a reading is the same work either way.
// Pin it to two idle CPUs: taskset -c 11,12 build/bin/kelvo_timeline_cost

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "bench/scoring.h"
#include "cli/run/timeline_sampler.h"
#include "platform/threads/thread_start.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

namespace {

using Clock = TimelineSampler::Clock;

void StartPair() {
    g_cpuCounts[0] = g_cpuCounts[1] = g_cpuCounts[2] = 0;
    for (std::uint16_t i = 0; i < 4; ++i) g_threadIndex[i] = i;
    g_doneEventA = platform::CreateManualResetEvent();
    g_doneEventB = platform::CreateManualResetEvent();
    g_stopFlag = 0;
    platform::BeginThread(CpuMatrixProc, &g_threadIndex[1]);
    platform::BeginThread(CpuListSortProc, &g_threadIndex[2]);
}

std::uint32_t StopPair() {
    g_stopFlag = 1;
    g_doneEventA->Wait();
    g_doneEventB->Wait();
    return ScoreOf(TestKind::Cpu, g_cpuCounts);
}

std::uint32_t PlainRound(int seconds) {
    StartPair();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return StopPair();
}

// The sampler as the run loop drives it: asleep until its next reading.
std::uint32_t SampledRound(int seconds, int periodMs, std::size_t& readings) {
    const std::unique_ptr<ProgressSource> progress = WorkerProgressOf(TestKind::Cpu);
    TimelineSampler sampler(*progress, TestKind::Cpu, static_cast<std::uint16_t>(seconds));
    std::vector<std::vector<std::uint64_t>> magnified;
    StartPair();
    const Clock::time_point start = Clock::now(), end = start + std::chrono::seconds(seconds);
    sampler.Start(start);
    for (Clock::time_point next = start; next < end;) {
        next = periodMs > 0 ? next + std::chrono::milliseconds(periodMs) : *sampler.NextReading();
        std::this_thread::sleep_until(std::min(next, end));
        if (periodMs > 0)
            magnified.push_back(progress->Counts(0));
        else
            sampler.ReadIfDue(Clock::now());
    }
    sampler.AtPhaseEnd(Clock::now(), true);
    const std::uint32_t score = StopPair();
    readings = periodMs > 0 ? magnified.size() : sampler.Timeline().samples.size();
    return score;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 6;
    const int periodMs = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc > 4 || seconds <= 0 || pairs <= 0 || periodMs < 0) {
        std::fprintf(stderr,
                     "usage: %s [SECONDS [PAIRS [PERIOD_MS]]]  (10 s, 6 pairs, the command "
                     "line's period by default)\n",
                     argv[0]);
        return 2;
    }
    std::printf("%d s rounds, sampled %s\n%-5s %10s %10s %9s %8s\n", seconds,
                periodMs > 0 ? ("every " + std::to_string(periodMs) + " ms").c_str()
                             : "as kelvo-cli samples",
                "pair", "plain", "sampled", "readings", "ratio");
    std::vector<double> ratios;
    for (int pair = 1; pair <= pairs; ++pair) {
        std::size_t readings = 0;
        std::uint32_t plain = 0, sampled = 0;
        if (pair % 2 == 1) {
            plain = PlainRound(seconds);
            sampled = SampledRound(seconds, periodMs, readings);
        } else {
            sampled = SampledRound(seconds, periodMs, readings);
            plain = PlainRound(seconds);
        }
        ratios.push_back(plain > 0 ? double(sampled) / plain : 0);
        std::printf("%-5d %10u %10u %9zu %8.4f\n", pair, plain, sampled, readings, ratios.back());
    }
    const double median = Median(ratios);
    std::printf("median ratio %.4f: sampling costs %.2f %% of the score\n", median,
                (1 - median) * 100);
    return 0;
}
