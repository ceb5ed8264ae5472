// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_loop.h"

#include <algorithm>

#include "bench/run_state.h"
#include "platform/threads/worker_requests.h"

namespace {

// How often the progress line is redrawn on a terminal.
constexpr int kRedrawMilliseconds = 250;

bool Running() { return g_benchmarkRunning != 0; }

// Fires every timer that is due, earliest first, while the run goes on. A
// phase's end is read before the page raises the flags that end it.
void FireDueTimers(BenchmarkPageLogic& logic, TimerSchedule& timers, TimelineSampler* sampler) {
    while (Running()) {
        const auto now = TimerSchedule::Clock::now();
        const auto due = timers.TakeDue(now);
        if (!due) return;
        if (sampler && (*due == TIMER_PHASE || *due == TIMER_BENCH_END))
            sampler->AtPhaseEnd(now, *due == TIMER_BENCH_END);
        logic.OnTimer(*due);
    }
}

int Sooner(int wait, std::optional<TimerSchedule::Clock::time_point> deadline) {
    if (!deadline) return wait;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - TimerSchedule::Clock::now());
    // Rounded up, so the loop does not wake just before the deadline and spin.
    const int untilDue = static_cast<int>(std::max<long long>(0, left.count() + 1));
    return wait < 0 ? untilDue : std::min(wait, untilDue);
}

int MillisecondsUntilNextWake(const TimerSchedule& timers, const ConsoleView& view,
                              const TimelineSampler* sampler) {
    const int wait = Sooner(view.ProgressShown() ? kRedrawMilliseconds : -1, timers.NextDeadline());
    return sampler ? Sooner(wait, sampler->NextReading()) : wait;
}

}  // namespace

RunEnd RunTest(BenchmarkPageLogic& logic, TestKind test, ConsoleView& view, TimerSchedule& timers,
               WakePipe& wake, TimelineSampler* sampler) {
    logic.OnTestButton(test);
    if (!Running()) return {0, true};
    if (sampler) sampler->Start(TimerSchedule::Clock::now());
    while (Running()) {
        const WakePipe::Wakes wakes = wake.Wait(MillisecondsUntilNextWake(timers, view, sampler));
        if (wakes.stopSignal != 0) {
            logic.OnTestButton(test);
            return {wakes.stopSignal};
        }
        if (wakes.nudged) platform::WorkerRequests().Serve();
        if (view.WorkerReportedError()) logic.OnTimer(TIMER_BENCH_END);
        if (sampler) sampler->ReadIfDue(TimerSchedule::Clock::now());
        FireDueTimers(logic, timers, sampler);
        view.RedrawProgress();
    }
    return {};
}
