// SPDX-License-Identifier: GPL-3.0-or-later
// How often `compare` claims a difference between two sets of runs drawn
// from one distribution (A/A), by size and kind of noise, against the rate
// its own level allows: a verdict at 95 % may claim one in 20. Each cell of
// the table is the rate of false claims, then in brackets the rate allowed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cli/compare/compare_report.h"

namespace {

enum class Noise { Normal, Skewed, Tied };

double Draw(Noise noise, std::mt19937_64& generator) {
    std::normal_distribution<double> unit(0, 1);
    switch (noise) {
        case Noise::Normal:
            return std::round(14000 * (1 + 0.02 * unit(generator)));
        case Noise::Skewed:
            return std::round(14000 * std::exp(0.3 * unit(generator)));
        case Noise::Tied:
            break;
    }
    return std::max(95.0, std::min(105.0, std::round(100 + 2 * unit(generator))));
}

RunFile Side(std::size_t runs, Noise noise, std::mt19937_64& generator) {
    TestRuns test;
    test.test = "cpu";
    for (std::size_t i = 0; i < runs; ++i) test.scores.push_back(Draw(noise, generator));
    return RunFile{{test}};
}

struct Rates {
    double claimed = 0;  // per cent of rounds
    double allowed = 0;  // the mean of 1 - level, in per cent
};

Rates FalseClaims(std::size_t m, std::size_t n, Noise noise, int rounds) {
    std::mt19937_64 generator(m * 1000003 + n * 101 + static_cast<std::size_t>(noise));
    int claims = 0;
    double allowed = 0;
    for (int round = 0; round < rounds; ++round) {
        const CompareReport report =
            BuildComparison(Side(m, noise, generator), Side(n, noise, generator), "a", "b");
        const TestComparison& test = report.tests.front();
        claims += test.verdict == Verdict::Faster || test.verdict == Verdict::Slower;
        allowed += 1 - test.percent.level;
    }
    return {100.0 * claims / rounds, 100.0 * allowed / rounds};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 4000;
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {3, 3},     {3, 4},   {4, 4},    {5, 5},    {6, 6},    {10, 10}, {20, 20},
        {21, 21},   {22, 3},  {21, 6},   {6, 25},   {30, 30},  {50, 50}, {100, 100},
        {200, 200}, {3, 200}, {10, 200}, {50, 200}, {200, 20},
    };
    std::printf(
        "| runs, BASE × NEW | normal noise, 2 %% | skewed (log-normal) | ties (scores 95 "
        "to 105) |\n|---|---|---|---|\n");
    int over = 0, under = 0;
    for (const auto& [m, n] : sizes) {
        std::printf("| %zu × %zu |", m, n);
        for (Noise noise : {Noise::Normal, Noise::Skewed, Noise::Tied}) {
            const Rates rates = FalseClaims(m, n, noise, rounds);
            const double off = rates.claimed - rates.allowed;
            over += off > 1.5;
            under += off < -1.5;
            std::printf(" %.1f %% (%.1f %%) |", rates.claimed, rates.allowed);
        }
        std::printf("\n");
    }
    std::printf(
        "\n%d rounds each, %zu rows: %d claim more than 1.5 points above the level allows, %d "
        "more than 1.5 points below it.\n",
        rounds, std::size(sizes) * 3, over, under);
    return over == 0 ? 0 : 1;
}
