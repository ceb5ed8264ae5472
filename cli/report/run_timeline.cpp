// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/run_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/stats/median_interval.h"

namespace {

// Below this many counts a sample, one count more or less moves its rate by
// more than the fall threshold: such a worker's whole cycles show neither a
// fall nor how steady it ran (the FPU matrix completes a few a second).
constexpr double kLeastCountsForWholeCycles = 20;

// Half a fall's samples on either side at the least, so that one slow sample is no fall.
constexpr std::size_t kLeastSamplesEachSide = 2;

// One worker's samples in one phase.
struct Series {
    std::vector<double> rates;
    std::vector<double> starts;  // each sample's first second
    double meanCounts = 0;
};

// A phase's first sample holds its set-up (the matrices' allocation, the 2D
// copy phase's picture), and a phase that ran out early (the hard disk's read
// at the file's end) has nothing after its last moving sample: neither says
// how steady the work ran.
void TrimEnds(Series& series) {
    if (series.rates.size() >= 3) {
        series.rates.erase(series.rates.begin());
        series.starts.erase(series.starts.begin());
    }
    while (!series.rates.empty() && series.rates.back() == 0) {
        series.rates.pop_back();
        series.starts.pop_back();
    }
}

std::vector<Series> SeriesOf(const std::vector<TimelineSample>& samples,
                             const std::vector<std::vector<double>>& counts,
                             const std::vector<double>& starts) {
    std::vector<Series> all;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool newPhase = i == 0 || samples[i].phase != samples[i - 1].phase;
        const std::size_t workers = samples[i].rates.size();
        if (newPhase) all.resize(all.size() + workers);
        for (std::size_t w = 0; w < workers; ++w) {
            Series& series = all[all.size() - workers + w];
            series.rates.push_back(samples[i].rates[w]);
            series.starts.push_back(starts[i]);
            series.meanCounts += counts[i][w];
        }
    }
    for (Series& series : all) {
        if (!series.rates.empty()) series.meanCounts /= series.rates.size();
        TrimEnds(series);
    }
    return all;
}

// Sum of squares about the mean of values [from, to), from prefix sums.
double SpreadOf(const std::vector<double>& sum, const std::vector<double>& squares,
                std::size_t from, std::size_t to) {
    const double n = static_cast<double>(to - from);
    const double total = sum[to] - sum[from];
    return squares[to] - squares[from] - total * total / n;
}

// The fall is placed where two flat stretches fit the rates best, and sized
// by their medians, which one odd sample does not move.
std::optional<RateFall> FallOf(const Series& series) {
    const std::vector<double>& rates = series.rates;
    const std::size_t n = rates.size();
    if (n < 2 * kLeastSamplesEachSide || series.meanCounts < kLeastCountsForWholeCycles) return {};
    std::vector<double> sum(n + 1, 0), squares(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        sum[i + 1] = sum[i] + rates[i];
        squares[i + 1] = squares[i] + rates[i] * rates[i];
    }
    std::size_t best = kLeastSamplesEachSide;
    double bestSpread = -1;
    for (std::size_t split = kLeastSamplesEachSide; split + kLeastSamplesEachSide <= n; ++split) {
        const double spread = SpreadOf(sum, squares, 0, split) + SpreadOf(sum, squares, split, n);
        if (bestSpread < 0 || spread < bestSpread) {
            best = split;
            bestSpread = spread;
        }
    }
    const double before = SampleMedian({rates.begin(), rates.begin() + best});
    const double after = SampleMedian({rates.begin() + best, rates.end()});
    if (before <= 0) return {};
    return RateFall{(1 - after / before) * 100, series.starts[best]};
}

}  // namespace

RunTimeline TimelineOf(const std::vector<TimelineReading>& readings, double periodSeconds,
                       double perSecond) {
    RunTimeline timeline;
    std::vector<std::vector<double>> counts;  // of each sample's workers
    std::vector<double> starts;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        const TimelineReading& from = readings[i - 1];
        const TimelineReading& to = readings[i];
        const double span = to.seconds - from.seconds;
        if (to.phase != from.phase || span < periodSeconds / 2) continue;
        TimelineSample sample{to.seconds, to.phase, {}};
        counts.emplace_back();
        for (std::size_t w = 0; w < to.counts.size(); ++w) {
            const std::uint64_t was = w < from.counts.size() ? from.counts[w] : 0;
            // A count never falls within a phase; a reading that says so has no rate.
            const double moved = to.counts[w] >= was ? double(to.counts[w] - was) : 0;
            counts.back().push_back(moved);
            sample.rates.push_back(moved / span * perSecond);
        }
        starts.push_back(from.seconds);
        timeline.samples.push_back(std::move(sample));
    }
    for (const Series& series : SeriesOf(timeline.samples, counts, starts)) {
        if (series.rates.size() >= 2 && series.meanCounts >= kLeastCountsForWholeCycles) {
            const double median = SampleMedian(series.rates);
            const double lowest = *std::min_element(series.rates.begin(), series.rates.end());
            const double stability = median > 0 ? lowest / median : 0;
            if (!timeline.stability || stability < *timeline.stability)
                timeline.stability = stability;
        }
        const std::optional<RateFall> fall = FallOf(series);
        if (fall && fall->percent > kRateFallPercent &&
            (!timeline.fall || fall->percent > timeline.fall->percent))
            timeline.fall = fall;
    }
    return timeline;
}

RunNote RateFallNote(const RateFall& fall) {
    char second[32];
    std::snprintf(second, sizeof second, "%g", std::floor(fall.fromSecond * 10) / 10);
    const std::string percent = std::to_string(static_cast<int>(std::lround(fall.percent)));
    RunNote note;
    note.key = "rate_fell";
    note.text = "The rate fell " + percent + " % during the run, from second " + second +
                " on: throttling or another program?";
    note.figures = {{"fell_percent", fall.percent}, {"from_second", fall.fromSecond}};
    return note;
}
