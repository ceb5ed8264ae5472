// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare/rank_sum.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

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

// The pairs that `next` wins against `base`, a tie counting half.
double PairsWon(const std::vector<double>& base, const std::vector<double>& next) {
    double won = 0;
    for (double b : base)
        for (double x : next) won += x > b ? 1.0 : x == b ? 0.5 : 0.0;
    return won;
}

// The sum of t^3 - t over the groups of tied scores of both samples.
double TieSum(std::vector<double> all) {
    std::sort(all.begin(), all.end());
    double sum = 0;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i;
        while (j < all.size() && all[j] == all[i]) ++j;
        const double t = static_cast<double>(j - i);
        sum += t * t * t - t;
        i = j;
    }
    return sum;
}

// The normal approximation with the variance corrected for ties and a
// continuity correction of one half.
double NormalPValue(double u, double m, double n, double tieSum) {
    const double total = m + n;
    const double variance = m * n / 12 * ((total + 1) - tieSum / (total * (total - 1)));
    if (variance <= 0) return 1;  // every score the same
    const double z = std::max(0.0, std::fabs(u - m * n / 2) - 0.5) / std::sqrt(variance);
    return std::min(1.0, std::erfc(z / std::sqrt(2.0)));
}

}  // namespace

double ExactUAtMost(std::size_t m, std::size_t n, double u) {
    const std::vector<double> counts = CountsOfU(m, n);
    double below = 0, all = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        all += counts[k];
        if (static_cast<double>(k) <= u) below += counts[k];
    }
    return below / all;
}

RankSumTest MannWhitney(const std::vector<double>& base, const std::vector<double>& next) {
    const double m = static_cast<double>(base.size()), n = static_cast<double>(next.size());
    const double won = PairsWon(base, next);
    RankSumTest test;
    test.u = std::min(won, m * n - won);
    std::vector<double> all = base;
    all.insert(all.end(), next.begin(), next.end());
    const double tieSum = TieSum(all);
    test.exact =
        tieSum == 0 && base.size() <= kExactSampleLimit && next.size() <= kExactSampleLimit;
    test.pValue = test.exact ? std::min(1.0, 2 * ExactUAtMost(base.size(), next.size(), test.u))
                             : NormalPValue(test.u, m, n, tieSum);
    return test;
}
