// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of reading a run's conditions, before and after each run: both
// readings together, as the page makes them outside the timed span.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"

namespace {

// The home directory is the hard-disk test's default folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "/";
}

void ReadConditions(benchmark::State& state) {
    const TestKind test = static_cast<TestKind>(state.range(0));
    const std::string folder = test == TestKind::Hdd ? HomeFolder() : std::string();
    const ConditionsReader reader;
    for (auto _ : state) {
        RunConditions conditions = reader.Begin(test, folder);
        reader.End(conditions, folder);
        benchmark::DoNotOptimize(NotesOf(conditions));
    }
}

// CPU (the FPU's are the same), 2D (opens the display when there is one) and HDD.
BENCHMARK(ReadConditions)
    ->Arg(static_cast<int>(TestKind::Cpu))
    ->Arg(static_cast<int>(TestKind::Card2D))
    ->Arg(static_cast<int>(TestKind::Hdd))
    ->Unit(benchmark::kMillisecond);

}  // namespace
