// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_summary.h"

#include <algorithm>
#include <numeric>

namespace {

// Ranks the runs by score for the median and extremes, then takes the median distance from that
// median as the spread. LowerMiddle needs a non-empty vector, as size() - 1 would wrap.
template <typename T>
std::size_t LowerMiddle(const std::vector<T>& values) {
    return (values.size() - 1) / 2;
}

}  // namespace

RunSummary Summarise(const std::vector<std::uint32_t>& scores) {
    // Indexes are sorted instead of scores, so the median's run stays known: 30, 10, 20, 40 give
    // the order 1, 2, 0, 3 and thus run index 2 with 20.
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] < scores[b]; });
    RunSummary summary;
    summary.medianRun = order[LowerMiddle(order)];
    summary.median = scores[summary.medianRun];
    summary.lowest = scores[order.front()];
    summary.highest = scores[order.back()];

    std::vector<std::uint32_t> deviations;
    // The larger value comes first in each subtraction, as an unsigned difference below zero would
    // wrap.
    for (std::uint32_t score : scores)
        deviations.push_back(score > summary.median ? score - summary.median
                                                    : summary.median - score);
    std::sort(deviations.begin(), deviations.end());
    const double deviation = deviations[LowerMiddle(deviations)];
    summary.spreadPercent = summary.median == 0 ? 0 : 100.0 * deviation / summary.median;
    return summary;
}
