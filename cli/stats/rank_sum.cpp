// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stats/rank_sum.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTailEach = 0.025;
constexpr double kNormalQuantile = 1.959963984540054;  // of 0.975

// How many of the C(m+n, m) orders of m and n untied scores give each U,
// by the recurrence on whether the largest score is of the first sample
// (it then wins n pairs) or of the second. Exact in a double: the largest
// count here, C(40, 20), is far below 2^53.
std::vector<double> CountsOfU(std::size_t m, std::size_t n) {
    // row[j] holds the counts for (i, j) while i climbs from 0 to m.
    std::vector<std::vector<double>> row(n + 1, std::vector<double>{1});
    for (std::size_t i = 1; i <= m; ++i) {
        std::vector<double> left{1};  // (i, 0): one order, U = 0
        for (std::size_t j = 1; j <= n; ++j) {
            std::vector<double> counts(i * j + 1, 0);
            const std::vector<double>& lessFirst = row[j];  // (i-1, j), shifted by j
            for (std::size_t u = 0; u < lessFirst.size(); ++u) counts[u + j] += lessFirst[u];
            for (std::size_t u = 0; u < left.size(); ++u) counts[u] += left[u];  // (i, j-1)
            row[j - 1] = std::move(left);
            left = std::move(counts);
        }
        row[n] = std::move(left);
    }
    return row[n];
}

// P(U <= u) for every u from 0 to m n.
std::vector<double> ExactCumulative(std::size_t m, std::size_t n) {
    std::vector<double> counts = CountsOfU(m, n);
    double all = 0;
    for (double count : counts) all += count;
    double below = 0;
    for (double& count : counts) {
        below += count;
        count = below / all;
    }
    return counts;
}

// The pairs that `next` wins against `base`, a tie counting half, by one
// walk over both sorted samples.
double PairsWon(const std::vector<double>& base, const std::vector<double>& next) {
    double won = 0;
    std::size_t less = 0, upTo = 0;
    for (double x : next) {
        while (less < base.size() && base[less] < x) ++less;
        while (upTo < base.size() && base[upTo] <= x) ++upTo;
        won += static_cast<double>(less) + static_cast<double>(upTo - less) / 2;
    }
    return won;
}

// The sum of t^3 - t over the groups of tied scores of both samples.
double TieSum(const std::vector<double>& sorted) {
    double sum = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        const double t = static_cast<double>(j - i);
        sum += t * t * t - t;
        i = j;
    }
    return sum;
}

std::vector<double> Sorted(std::vector<double> scores) {
    if (!std::is_sorted(scores.begin(), scores.end())) std::sort(scores.begin(), scores.end());
    return scores;
}

double NormalBelow(double z) { return std::erfc(-z / std::sqrt(2.0)) / 2; }

void Exact(RankSumTest& test, std::size_t m, std::size_t n) {
    const std::vector<double> atMost = ExactCumulative(m, n);
    const std::uint64_t half = static_cast<std::uint64_t>(m * n / 2);
    // The largest rank that keeps each tail within 2.5 %, or 1 when even
    // the widest interval cannot.
    while (test.rank < half && atMost[test.rank] <= kTailEach) ++test.rank;
    test.level = 1 - 2 * atMost[test.rank - 1];
    test.pValue = std::min(1.0, 2 * atMost[static_cast<std::size_t>(test.u)]);
    test.claims = test.u + 1 <= static_cast<double>(test.rank);
}

// With the continuity correction of one half, a shift is rejected when the
// smaller U falls below `bound`; the interval's ranks are the same bound.
void Normal(RankSumTest& test, double m, double n, double tieSum) {
    const double total = m + n;
    const double variance = m * n / 12 * ((total + 1) - tieSum / (total * (total - 1)));
    const double sigma = std::sqrt(std::max(0.0, variance));
    const double bound = m * n / 2 - 0.5 - kNormalQuantile * sigma;
    if (sigma == 0) {  // every score the same
        test.pValue = 1;
        test.level = 1 - 2 * kTailEach;
        test.rank = static_cast<std::uint64_t>(std::max(1.0, std::ceil(bound)));
        return;
    }
    const double z = std::max(0.0, std::fabs(test.u - m * n / 2) - 0.5) / sigma;
    test.pValue = std::min(1.0, std::erfc(z / std::sqrt(2.0)));
    if (bound > 0) {
        test.rank = static_cast<std::uint64_t>(std::ceil(bound));
        test.level = 1 - 2 * kTailEach;
        test.claims = test.u < bound;
        return;
    }
    // The widest interval, from the smallest to the largest difference: it
    // excludes a shift only when one side wins every pair.
    test.rank = 1;
    test.level = 1 - 2 * NormalBelow((0.5 - m * n / 2) / sigma);
    test.claims = test.u == 0;
}

}  // namespace

double ExactUAtMost(std::size_t m, std::size_t n, double u) {
    const std::vector<double> atMost = ExactCumulative(m, n);
    if (u < 0) return 0;
    return atMost[std::min(atMost.size() - 1, static_cast<std::size_t>(u))];
}

RankSumTest MannWhitney(const std::vector<double>& base, const std::vector<double>& next) {
    const std::vector<double> sortedBase = Sorted(base), sortedNext = Sorted(next);
    const double m = static_cast<double>(base.size()), n = static_cast<double>(next.size());
    const double won = PairsWon(sortedBase, sortedNext);
    RankSumTest test;
    test.u = std::min(won, m * n - won);
    test.nextAhead = won > m * n - won;
    std::vector<double> all(base.size() + next.size());
    std::merge(sortedBase.begin(), sortedBase.end(), sortedNext.begin(), sortedNext.end(),
               all.begin());
    const double tieSum = TieSum(all);
    test.exact =
        tieSum == 0 && base.size() <= kExactSampleLimit && next.size() <= kExactSampleLimit;
    if (test.exact)
        Exact(test, base.size(), next.size());
    else
        Normal(test, m, n, tieSum);
    return test;
}
