// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "cli/compare/compare_report.h"
#include "cli/compare/compare_text.h"
#include "cli/compare/run_file.h"

namespace {

// A series of runs as the shortest output that holds them: the file the
// size limit admits most runs of.
std::string Series(std::size_t runs, double centre, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::normal_distribution<double> noise(centre, centre * 0.02);
    std::string text;
    for (std::size_t i = 0; i < runs; ++i)
        text +=
            "{\"test\":\"cpu\",\"score\":" + std::to_string(std::llround(noise(generator))) + "}\n";
    return text;
}

RunFile Parsed(const std::string& text) {
    std::string error;
    return *ParseRunFile(text, error);
}

// Reading both sides, comparing them and writing the report, as the
// command does; the argument is the runs on each side.
void CompareSides(benchmark::State& state) {
    const std::size_t runs = static_cast<std::size_t>(state.range(0));
    const std::string base = Series(runs, 14000, 1), next = Series(runs, 13800, 2);
    for (auto _ : state) {
        const CompareReport report =
            BuildComparison(Parsed(base), Parsed(next), "base.json", "new.json");
        benchmark::DoNotOptimize(CompareText(report));
    }
    state.counters["file_bytes"] = static_cast<double>(base.size());
}

}  // namespace

BENCHMARK(CompareSides)
    ->Arg(6)
    ->Arg(20)
    ->Arg(21)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(570000)  // files of 16 MiB: about the most runs the limit admits
    ->Unit(benchmark::kMillisecond);
