// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchmark_page/benchmark_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/description_lines.h"
#include "bench/run_state.h"
#include "bench/scoring.h"
#include "platform/files/drive_table.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"
#include "platform/threads/worker_requests.h"
#include "results/categories.h"
#include "results/line_limit.h"
#include "results/score_files.h"

namespace {

// The platform's shortest timer period: shorter ones would flood the event loop.
constexpr std::uint32_t kShortestTimerPeriod = 10;
// How soon the end of a run is tried again while a worker's message is open.
constexpr std::uint32_t kEndRetryPeriod = 100;
constexpr char kIdleStatus[] = N_("No benchmark running");

// An empty handle means that no run has created the event yet. The wait keeps answering the
// workers' requests, because a worker that waits for an answer could otherwise never reach its
// done event.
void WaitFor(const platform::EventHandle& event) {
    if (event) platform::WorkerRequests().WaitServing(*event);
}

// Empty for a test without a partition and also for a letter that FindDrive does not know.
std::string HddFolder(TestKind test) {
    if (!IsKind(test, &KindDescriptor::usesPartition)) return {};
    const auto drive = platform::FindDrive(g_hddPartition);
    return drive ? drive->directory : std::string();
}

// The status text at the start of a run, with its threads or its partition letter.
std::string StartStatusText(const KindDescriptor& test, char partition) {
    // The translated text is itself the printf format in the first two cases, so a translation has
    // to keep the one conversion that fits the argument: an int for the threads, a char for the
    // partition.
    const std::string format = platform::Translated(test.statusText);
    char text[64];
    switch (test.statusFigure) {
        case StatusFigure::Threads:
            std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(test.workers.size()));
            break;
        case StatusFigure::Partition:
            std::snprintf(text, sizeof text, format.c_str(), partition);
            break;
        case StatusFigure::None:
            // Passed through "%s" so that a percent sign in the text is copied and not taken for a
            // conversion.
            std::snprintf(text, sizeof text, "%s", format.c_str());
    }
    return text;
}

// The partition's line is not part of the description: it is made from g_hddPartition at the time
// of the call, so that letter must be set beforehand.
std::optional<std::string> DeviceLineOf(DeviceLine line, const SystemDescription& description) {
    switch (line) {
        case DeviceLine::Processor:
            return description.processorLine;
        case DeviceLine::Display:
            return description.displayLine;
        case DeviceLine::Partition:
            return PartitionLine(g_hddPartition);
    }
    return std::nullopt;
}

}  // namespace

RunConditions BeginThisSystemsConditions(TestKind test) {
    return ConditionsReader().Begin(test, HddFolder(test));
}

// The folder is looked up again from g_hddPartition, so the letter must not change between begin
// and end if both readings are to concern the same drive.
void EndThisSystemsConditions(RunConditions& conditions) {
    ConditionsReader().End(conditions, HddFolder(conditions.test));
}

// For a test whose device is the partition both flags are false, and the system is asked for
// neither line.
DescribedLines LinesOf(TestKind test) {
    const DeviceLine line = DescriptorOf(test).deviceLine;
    return {line == DeviceLine::Processor, line == DeviceLine::Display};
}

SystemDescription DescribeThisSystemFor(TestKind test) { return DescribeThisSystem(LinesOf(test)); }

// A run with one worker leaves g_doneEventB as an earlier run made it. That event stays set once
// its worker is done, so waiting for it again returns at once.
void WaitForLatestWorkers() {
    WaitFor(g_doneEventA);
    WaitFor(g_doneEventB);
}

BenchmarkPageLogic::BenchmarkPageLogic(PageView& view, Services services)
    : view_(view), services_(std::move(services)) {}

// The partition letter is set first because the partition's description and the settings lines are
// both made from it further down.
void BenchmarkPageLogic::InitDialog() {
    g_hddPartition = 'C';
    g_benchmarkRunning = 0;

    for (const KindDescriptor& test : KindDescriptors()) {
        *test.lineCounter = 0;
        view_.SetButtonPicture(test.ownButton, test.idlePicture);
    }
    view_.SetStatusText(platform::Translated(N_("No benchmark running.")));

    const SystemDescription description = services_.describeSystem();
    for (const KindDescriptor& test : KindDescriptors())
        if (const auto line = DeviceLineOf(test.deviceLine, description))
            view_.AppendListLine(test.resultList, *line);
    for (const std::string& line : SettingsLines(g_secondsPerBenchmark, g_hddPartition))
        view_.AppendListLine(PageList::Settings, line);

    for (const KindDescriptor& test : KindDescriptors())
        std::fill(test.counts, test.counts + test.CountSlots(), 0u);
}

// Cancel gets the clicked kind, not g_runningTest. The two agree because Start disables the
// buttons of the other tests.
void BenchmarkPageLogic::OnTestButton(TestKind kind) {
    const KindDescriptor& test = DescriptorOf(kind);
    if (g_benchmarkRunning == 0)
        Start(test);
    else
        Cancel(test);
}

// A run of 0 seconds asks for 0 ms and gets 10 ms, so it too ends through the timer event.
void BenchmarkPageLogic::StartTimer(int id, std::uint32_t milliseconds) {
    view_.StartTimer(id, std::max(milliseconds, kShortestTimerPeriod));
}

void BenchmarkPageLogic::StopTimers() {
    view_.StopTimer(TIMER_PROGRESS);
    view_.StopTimer(TIMER_BENCH_END);
    view_.StopTimer(TIMER_PHASE);
}

void BenchmarkPageLogic::EnableOthers(const KindDescriptor& test, bool enable) {
    for (PageButton button : test.otherButtons) view_.EnableButton(button, enable);
}

// The flags, counts, indices, window and done events are all in place before the first
// beginThread, since a worker may run from that moment on.
void BenchmarkPageLogic::Start(const KindDescriptor& test) {
    // The workers of a cancelled run stop within one unit of work; until they
    // have, they could still write into the counts this run is about to zero.
    WaitForLatestWorkers();
    // Read before the timers start, so it costs the timed span nothing.
    conditions_ = services_.beginConditions(test.kind);

    g_benchmarkRunning = 1;
    g_runningTest = test.kind;
    // Cleared only after the wait above: a worker of a cancelled run that had not yet seen the
    // flag would otherwise carry on into this run.
    g_stopFlag.store(0, std::memory_order_relaxed);
    if (test.phaseDivisor != 0) g_phaseFlag.store(0, std::memory_order_relaxed);
    g_runFailed.store(0, std::memory_order_relaxed);

    view_.SetButtonPicture(test.ownButton, PagePicture::Running);
    EnableOthers(test, false);
    view_.SetStatusText(StartStatusText(test, g_hddPartition));
    view_.SetProgressRange(g_secondsPerBenchmark);
    view_.SetProgressPosition(1);

    std::fill(test.counts, test.counts + test.CountSlots(), 0u);
    std::fill(std::begin(g_cycleSpans), std::end(g_cycleSpans), CycleSpan{});
    g_progressSeconds = 0;
    // Slot i holds the number i, and worker i is given the address of slot i + 1, so the workers
    // see the indices 1 and 2. They get a pointer, so the slots must keep their values while the
    // threads start.
    for (int i = 0; i < test.CountSlots(); ++i) g_threadIndex[i] = static_cast<std::uint16_t>(i);

    const std::uint32_t seconds = g_secondsPerBenchmark;
    StartTimer(TIMER_BENCH_END, seconds * 1000);
    // Multiplied before dividing, so little is lost to truncation: 10 seconds with a divisor of 4
    // give 2500 ms. A divisor of 0 means no phase timer and must not reach the division.
    if (test.phaseDivisor != 0) StartTimer(TIMER_PHASE, seconds * 1000 / test.phaseDivisor);
    StartTimer(TIMER_PROGRESS, std::uint32_t{g_progressStepSeconds} * 1000);

    if (test.drawsInWindow) {
        g_testWindow = services_.createTestWindow();
        if (g_testWindow) g_testWindow->Show();
    }

    // Created anew for each run and before its threads, so that a worker finds the event it has to
    // set. The wait at the top ensures that no earlier worker still needs the old one.
    g_doneEventA = platform::CreateManualResetEvent();
    if (test.workers.size() > 1) g_doneEventB = platform::CreateManualResetEvent();
    for (std::size_t i = 0; i < test.workers.size(); ++i) {
        try {
            services_.beginThread(test.workers[i], &g_threadIndex[i + 1]);
        } catch (const std::system_error& error) {
            return RefuseStart(test, i, error);
        }
    }
}

void BenchmarkPageLogic::RefuseStart(const KindDescriptor& test, std::size_t started,
                                     const std::system_error& error) {
    StopTimers();
    // The workers that did start stop at once; nobody is to wait for the others.
    g_stopFlag.store(1, std::memory_order_relaxed);
    // Sets the events of the workers that never ran, or the next WaitForLatestWorkers would wait
    // forever. With two workers and started at 1 only g_doneEventB is set here; g_doneEventA is
    // left to the worker that did start.
    for (std::size_t i = started; i < test.workers.size(); ++i)
        (i == 0 ? g_doneEventA : g_doneEventB)->Set();
    if (test.drawsInWindow && g_testWindow) g_testWindow->Hide();
    // With a worker already started the window is only hidden, because that worker may still be
    // drawing in it.
    if (started == 0) g_testWindow.reset();
    g_benchmarkRunning = 0;
    g_runningTest = TestKind::None;
    view_.SetStatusText(platform::Translated(kIdleStatus));
    view_.SetButtonPicture(test.ownButton, test.idlePicture);
    view_.SetProgressPosition(0);
    EnableOthers(test, true);
    view_.ShowExclamation(platform::Translated(N_("Error starting test thread!")) + "\n" +
                          platform::ErrorText(error.code().value()));
}

// Does not wait for the workers, so the page answers at once; the next Start or Shutdown does the
// waiting. For that reason the window is hidden but not destroyed, and the counts are left alone.
// Nothing is scored.
void BenchmarkPageLogic::Cancel(const KindDescriptor& test) {
    StopTimers();
    g_stopFlag.store(1, std::memory_order_relaxed);
    if (test.drawsInWindow && g_testWindow) g_testWindow->Hide();
    g_benchmarkRunning = 0;
    view_.SetStatusText(platform::Translated(kIdleStatus));
    view_.SetButtonPicture(test.ownButton, test.idlePicture);
    view_.ShowExclamation(platform::Translated(test.cancelMessage));
    view_.SetProgressPosition(0);
    EnableOthers(test, true);
}

void BenchmarkPageLogic::OnTimer(int id) {
    switch (id) {
        case TIMER_BENCH_END:
            EndOfRun();
            break;
        case TIMER_PROGRESS:
            // The sum is computed as an int and cut back to the counter's 16 bits.
            g_progressSeconds =
                static_cast<std::uint16_t>(g_progressSeconds + g_progressStepSeconds);
            view_.SetProgressPosition(g_progressSeconds);
            break;
        case TIMER_PHASE:
            g_phaseFlag.store(1, std::memory_order_relaxed);
            break;
        default:
            break;
    }
}

void BenchmarkPageLogic::EndOfRun() {
    // A worker's message box is open and its nested event loop brought us
    // here: waiting now would block the very box the worker waits on.
    if (platform::WorkerRequests().IsServing()) {
        // The same timer id is started with the shorter period, so the end is tried again every
        // 100 ms until no request is being served. The run's other timers and its stop flag stay
        // untouched until then.
        view_.StartTimer(TIMER_BENCH_END, kEndRetryPeriod);
        return;
    }
    StopTimers();
    g_stopFlag.store(1, std::memory_order_relaxed);
    view_.SetStatusText(platform::Translated(kIdleStatus));
    view_.SetProgressPosition(g_secondsPerBenchmark);
    // g_benchmarkRunning stays nonzero until Complete returns, so a click that arrives during its
    // waits cannot start a new run.
    if (const KindDescriptor* test = FindDescriptor(g_runningTest)) Complete(*test);
    g_benchmarkRunning = 0;
}

void BenchmarkPageLogic::Complete(const KindDescriptor& test) {
    if (test.drawsInWindow && g_testWindow) g_testWindow->Hide();
    // The counts are final only when the workers have set their events, so scoring, reading the
    // closing conditions and releasing the window all come after these waits.
    WaitFor(g_doneEventA);
    if (test.workers.size() > 1) WaitFor(g_doneEventB);
    // The worker has stopped drawing: nothing will show the hidden window again.
    if (test.drawsInWindow) g_testWindow.reset();
    // Updates conditions_ in place, so it must come before the copy into the outcome and before
    // NotesOf.
    services_.endConditions(conditions_);

    // A run that could not be measured has nothing to score.
    RunOutcome outcome;
    if (g_runFailed.load(std::memory_order_relaxed) == 0) outcome = Measured(test);
    outcome.kind = test.kind;
    outcome.conditions = conditions_;
    view_.SetButtonPicture(test.ownButton, test.idlePicture);
    if (outcome.measured) {
        view_.AppendListLine(test.resultList, outcome.resultLine);
        // The line just added, whether or not the list had its description line.
        view_.SelectListLine(test.resultList, view_.ListCount(test.resultList) - 1);
        // Counts result lines only; the description line is not included.
        ++*test.lineCounter;
        outcome.notes = NotesOf(conditions_);
    }
    view_.ShowOutcome(outcome);
    view_.SetProgressPosition(0);
    EnableOthers(test, true);
    // Zeroed last, because the score, the rates and the result line are all formed from these
    // counts.
    std::fill(test.counts, test.counts + test.CountSlots(), 0u);
}

// Call it only once the workers are done, and before Complete zeroes the counts.
RunOutcome BenchmarkPageLogic::Measured(const KindDescriptor& test) {
    RunOutcome outcome;
    outcome.measured = true;
    outcome.score = ScoreOf(test.kind, test.counts);
    outcome.preciseScore = PreciseScoreOf(test.kind, g_cycleSpans);
    const std::string description = view_.ListCount(test.descriptionList) > 0
                                        ? view_.ListLine(test.descriptionList, 0)
                                        : std::string();
    outcome.description = FitLine(description);
    outcome.rates = CountsInFileOrder(test.kind, test.counts);
    // The score file gets the description as the list holds it, while the outcome carries what
    // FitLine made of it. The return value is only handed on, so the result is listed and shown
    // whatever came of the writing.
    outcome.keepError =
        WriteCurrentScore(CategoryOf(test.kind), outcome.score, description, outcome.rates);
    outcome.resultLine = ResultLine(test.kind, outcome.score, test.counts);
    outcome.completion = platform::Translated(test.completionMessage);
    return outcome;
}

// Stops a run without messages or button changes. The wait is outside the condition because a
// cancelled run leaves the page idle while its workers may still be finishing; the window goes
// last, when none of them can draw in it.
void BenchmarkPageLogic::Shutdown() {
    if (g_benchmarkRunning != 0) {
        StopTimers();
        g_stopFlag.store(1, std::memory_order_relaxed);
        if (g_testWindow) g_testWindow->Hide();
        g_benchmarkRunning = 0;
    }
    WaitForLatestWorkers();
    g_testWindow.reset();
}
