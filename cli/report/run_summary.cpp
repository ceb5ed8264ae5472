// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/run_summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cli/stats/median_interval.h"

namespace {

// A width as a percentage of the middle score. Of a middle of 0 (runs that
// did no work) no share can be taken: a width there is 100 %, so that runs of
// 0 and 800 never read as precise.
double ShareOf(double width, double middle) {
    if (middle == 0) return width == 0 ? 0 : 100;
    return 100.0 * width / middle;
}

}  // namespace

RunSummary Summarise(const std::vector<std::uint32_t>& scores) {
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] < scores[b]; });
    RunSummary summary;
    summary.medianRun = order[(order.size() - 1) / 2];
    summary.median = scores[summary.medianRun];
    summary.lowest = scores[order.front()];
    summary.highest = scores[order.back()];

    const double middle = SampleMedian({scores.begin(), scores.end()});
    std::vector<double> deviations;
    for (std::uint32_t score : scores) deviations.push_back(std::fabs(score - middle));
    summary.spreadPercent = ShareOf(SampleMedian(deviations), middle);
    if (const std::optional<MedianRanks> ranks = MedianIntervalRanks(scores.size())) {
        ScoreInterval interval;
        interval.low = scores[order[ranks->low - 1]];
        interval.high = scores[order[ranks->high - 1]];
        // From the median the summary prints, so that its "within" reads off
        // the figures shown beside it.
        const double median = summary.median;
        const double wider = std::max(median - interval.low, interval.high - median);
        interval.percent = ShareOf(wider, median);
        interval.level = ranks->level;
        summary.interval = interval;
    }
    return summary;
}
