// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bench/run_notes.h"

// What the workers had counted at one moment of a run: seconds since its
// start, the phase under way (0 for the tests without phases) and each
// worker's count in that phase.
struct TimelineReading {
    double seconds = 0;
    int phase = 0;
    std::vector<std::uint64_t> counts;
};

// One span between two readings of the same phase: its end, its phase and
// each worker's rate over it.
struct TimelineSample {
    double seconds = 0;
    int phase = 0;
    std::vector<double> rates;
};

// A sustained fall of one worker's rate within a phase.
struct RateFall {
    double percent = 0;     // how far its later samples' median lies below its earlier ones'
    double fromSecond = 0;  // where the later samples start
};

struct RunTimeline {
    std::vector<TimelineSample> samples;
    // The lowest sample rate over the median sample rate, of the worker and
    // phase where that is lowest; none with fewer than two samples to set side
    // by side, or with too few cycles in a sample to rate it finely.
    std::optional<double> stability;
    std::optional<RateFall> fall;  // the largest, when one passed kRateFallPercent
};

// A fall smaller than this is within what a quiet machine's rates wander.
constexpr double kRateFallPercent = 10;

// The samples of readings taken every period seconds or so: spans shorter
// than half a period (the one cut by a phase's end) are too short to rate.
// Rates are counts per second times perSecond (60 gives per minute).
RunTimeline TimelineOf(const std::vector<TimelineReading>& readings, double periodSeconds,
                       double perSecond);

// "The rate fell 18 % during the run, from second 12 on: ..."
RunNote RateFallNote(const RateFall& fall);
