// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/run_loop.h"

#include <algorithm>

#include "bench/run_state.h"
#include "platform/worker_requests.h"

namespace {

// How often the progress line is redrawn on a terminal.
constexpr int kRedrawMilliseconds = 250;

bool Running() { return g_benchmarkRunning != 0; }

// Fires every timer that is due, earliest first, while the run goes on.
void FireDueTimers(BenchmarkPageLogic& logic, TimerSchedule& timers) {
    while (Running()) {
        const auto due = timers.TakeDue(TimerSchedule::Clock::now());
        if (!due) return;
        logic.OnTimer(*due);
    }
}

int MillisecondsUntilNextWake(const TimerSchedule& timers, const ConsoleView& view) {
    int wait = view.ProgressShown() ? kRedrawMilliseconds : -1;
    if (const auto next = timers.NextDeadline()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *next - TimerSchedule::Clock::now());
        // Rounded up, so the loop does not wake just before the deadline and spin.
        const int untilDue = static_cast<int>(std::max<long long>(0, left.count() + 1));
        wait = wait < 0 ? untilDue : std::min(wait, untilDue);
    }
    return wait;
}

}  // namespace

RunEnd RunTest(BenchmarkPageLogic& logic, TestKind test, ConsoleView& view, TimerSchedule& timers,
               WakePipe& wake) {
    logic.OnTestButton(test);
    if (!Running()) return {0, true};
    while (Running()) {
        const WakePipe::Wakes wakes = wake.Wait(MillisecondsUntilNextWake(timers, view));
        if (wakes.stopSignal != 0) {
            logic.OnTestButton(test);
            return {wakes.stopSignal};
        }
        if (wakes.nudged) platform::WorkerRequests().Serve();
        if (view.WorkerReportedError()) logic.OnTimer(TIMER_BENCH_END);
        FireDueTimers(logic, timers);
        view.RedrawProgress();
    }
    return {};
}
