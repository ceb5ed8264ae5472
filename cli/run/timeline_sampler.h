// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bench/test_kind.h"
#include "cli/report/run_timeline.h"

// Each worker's count in the phase under way, as the workers publish it.
class ProgressSource {
public:
    virtual ~ProgressSource() = default;
    virtual std::vector<std::uint64_t> Counts(int phase) const = 0;
};

// What the test's workers publish anyway: the CPU, FPU and 2D workers' count
// slots, the hard disk's bytes through the process's I/O counters.
std::unique_ptr<ProgressSource> WorkerProgressOf(TestKind test);

// Samples a run's progress at a fixed period, from the run loop's thread, so
// that the workers' measured loops carry nothing of it. The page's phase and
// end timers close a phase's last span: the loop calls AtPhaseEnd just before
// it lets the page handle them.
class TimelineSampler {
public:
    using Clock = std::chrono::steady_clock;

    // Every second, and ten times in a run of ten seconds or less.
    TimelineSampler(const ProgressSource& source, TestKind test, std::uint16_t runSeconds);

    void Start(Clock::time_point now);
    std::optional<Clock::time_point> NextReading() const;
    void ReadIfDue(Clock::time_point now);
    // The phase under way ends now; endsRun: the run does too.
    void AtPhaseEnd(Clock::time_point now, bool endsRun);

    RunTimeline Timeline() const;

private:
    void Read(Clock::time_point now);

    const ProgressSource& source_;
    Clock::duration period_;
    int lastPhase_;
    double perSecond_;
    bool sampling_ = false;
    int phase_ = 0;
    Clock::time_point start_{};
    Clock::time_point next_{};
    std::vector<TimelineReading> readings_;
};
