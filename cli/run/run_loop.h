// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "benchmark_page/benchmark_page.h"
#include "cli/console/console_view.h"
#include "cli/console/timer_schedule.h"
#include "cli/console/wake_pipe.h"
#include "cli/run/timeline_sampler.h"

// How a run ended: stopSignal is 0 when the run was over (its end handled),
// else the stop signal that cancelled it. refused: the test could not be
// started at all (the page has said why).
struct RunEnd {
    int stopSignal = 0;
    bool refused = false;
};

// Starts the test as its button would and drives the page's timers until the
// run is over: the end of the run has been handled, or a stop signal has
// cancelled it like a second click of the button. A worker's error ends the
// run at once, as its end timer would later. The sampler, when given, reads
// the run's progress along the way.
RunEnd RunTest(BenchmarkPageLogic& logic, TestKind test, ConsoleView& view, TimerSchedule& timers,
               WakePipe& wake, TimelineSampler* sampler = nullptr);
