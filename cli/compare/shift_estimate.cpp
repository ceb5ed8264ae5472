// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/shift_estimate.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "cli/compare/rank_sum.h"
#include "cli/report/median_interval.h"

namespace {

constexpr double kTailEach = 0.025;
constexpr std::uint64_t kBootstrapSeed = 20261225;

std::vector<double> PairDifferences(const std::vector<double>& base,
                                    const std::vector<double>& next) {
    std::vector<double> differences;
    differences.reserve(base.size() * next.size());
    for (double x : next)
        for (double b : base) differences.push_back(x - b);
    std::sort(differences.begin(), differences.end());
    return differences;
}

// The interval from the k-th smallest to the k-th largest difference holds
// the shift with 1 - 2 P(U <= k - 1): k is the largest that keeps each tail
// within 2.5 %, or 1 when even the widest interval cannot.
ShiftEstimate ExactInterval(const std::vector<double>& differences, std::size_t m, std::size_t n) {
    std::size_t k = 1;
    while (k < differences.size() / 2 && ExactUAtMost(m, n, static_cast<double>(k)) <= kTailEach)
        ++k;
    ShiftEstimate estimate;
    estimate.shift = SortedMedian(differences);
    estimate.low = differences[k - 1];
    estimate.high = differences[differences.size() - k];
    estimate.level = 1 - 2 * ExactUAtMost(m, n, static_cast<double>(k - 1));
    estimate.exact = true;
    return estimate;
}

// An index below `size` from the generator's own output: the standard
// library's distributions differ between implementations, this does not.
std::size_t Draw(std::mt19937_64& generator, std::size_t size) {
    return static_cast<std::size_t>(generator() % size);
}

std::vector<double> Resampled(const std::vector<double>& sample, std::mt19937_64& generator) {
    std::vector<double> drawn(sample.size());
    for (double& value : drawn) value = sample[Draw(generator, sample.size())];
    return drawn;
}

// The percentile interval of the estimates of resampled samples.
ShiftEstimate BootstrapInterval(const std::vector<double>& differences,
                                const std::vector<double>& base, const std::vector<double>& next) {
    std::mt19937_64 generator(kBootstrapSeed);
    std::vector<double> estimates;
    estimates.reserve(kBootstrapRounds);
    for (int round = 0; round < kBootstrapRounds; ++round)
        estimates.push_back(
            SortedMedian(PairDifferences(Resampled(base, generator), Resampled(next, generator))));
    std::sort(estimates.begin(), estimates.end());
    const auto at = [&](double share) {
        return estimates[static_cast<std::size_t>(share * (estimates.size() - 1) + 0.5)];
    };
    ShiftEstimate estimate;
    estimate.shift = SortedMedian(differences);
    estimate.low = at(kTailEach);
    estimate.high = at(1 - kTailEach);
    estimate.level = 1 - 2 * kTailEach;
    return estimate;
}

}  // namespace

ShiftEstimate HodgesLehmann(const std::vector<double>& base, const std::vector<double>& next) {
    const std::vector<double> differences = PairDifferences(base, next);
    if (base.size() <= kExactSampleLimit && next.size() <= kExactSampleLimit)
        return ExactInterval(differences, base.size(), next.size());
    return BootstrapInterval(differences, base, next);
}
