// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <system_error>

#include "bench/kind_descriptor.h"
#include "bench/page_view.h"
#include "bench/run_conditions.h"
#include "bench/system_description.h"
#include "platform/display/test_window.h"
#include "platform/threads/thread_start.h"

// The conditions on this system, the hard-disk test's partition being g_hddPartition's drive.
RunConditions BeginThisSystemsConditions(TestKind test);
void EndThisSystemsConditions(RunConditions& conditions);
// The lines a run of one test shows: its own device's alone.
DescribedLines LinesOf(TestKind test);
SystemDescription DescribeThisSystemFor(TestKind test);

// What the Benchmark page does, apart from its window: starting and cancelling
// the tests, the timers, the end of a run and the page's start-up. The window
// program and the command line drive it through a PageView.
class BenchmarkPageLogic {
public:
    // The pieces of the system the page reaches out to, replaceable in tests.
    struct Services {
        std::function<platform::TestWindowHandle()> createTestWindow =
            platform::CreateX11TestWindow;
        std::function<void(platform::ThreadProc, const std::uint16_t*)> beginThread =
            platform::BeginThread;
        std::function<SystemDescription()> describeSystem = [] { return DescribeThisSystem(); };
        // The conditions of a run, read before its timers start and after its workers end.
        std::function<RunConditions(TestKind)> beginConditions = BeginThisSystemsConditions;
        std::function<void(RunConditions&)> endConditions = EndThisSystemsConditions;
    };

    explicit BenchmarkPageLogic(PageView& view) : BenchmarkPageLogic(view, Services()) {}
    BenchmarkPageLogic(PageView& view, Services services);

    // The page's start-up: clean run state, idle pictures, the device
    // descriptions as line 0 of the test lists and the two settings lines.
    void InitDialog();

    // The click of a test button: a start when idle, a cancel while running. A
    // start whose worker threads cannot be started says so and leaves the page
    // idle (g_benchmarkRunning stays 0).
    void OnTestButton(TestKind kind);
    void OnTimer(int id);

    // The window is closing: a run in progress is stopped, and the workers of
    // the latest run are waited for, so none outlives the program's files or
    // leaves a test file behind.
    void Shutdown();

private:
    void Start(const KindDescriptor& test);
    // A worker thread could not be started: the run is called off and the
    // page is idle again. started workers were running already.
    void RefuseStart(const KindDescriptor& test, std::size_t started,
                     const std::system_error& error);
    void Cancel(const KindDescriptor& test);
    void EndOfRun();
    void Complete(const KindDescriptor& test);
    // The outcome of a measured run; its current-score file is written on the way.
    RunOutcome Measured(const KindDescriptor& test);
    void StopTimers();
    void EnableOthers(const KindDescriptor& test, bool enable);
    void StartTimer(int id, std::uint32_t milliseconds);

    PageView& view_;
    Services services_;
    RunConditions conditions_;  // of the run in progress
};

// Waits for the done events of the latest run, answering the workers' requests meanwhile.
void WaitForLatestWorkers();
