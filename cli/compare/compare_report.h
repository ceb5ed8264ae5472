// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/compare/run_file.h"
#include "cli/stats/median_interval.h"
#include "cli/stats/rank_sum.h"
#include "cli/stats/run_drift.h"
#include "cli/stats/shift_estimate.h"

// What the runs of both sides show about one test that both hold.
enum class Verdict {
    Faster,        // the rank test rejects no shift, and NEW wins more pairs
    Slower,        // ... BASE wins more pairs
    NoDifference,  // it does not reject it, and the interval holds 0
    TooFewRuns,    // a side has fewer than kVerdictRuns runs: medians only
    NoBaseline,    // BASE's median is 0, so no per cent can be taken of it
};

// Below this many runs on a side no verdict is given.
constexpr std::size_t kVerdictRuns = 3;

struct SideFigures {
    TestRuns runs;
    double median = 0;
    std::optional<MedianInterval> medianInterval;  // from kRunsForMedianInterval runs
    RunDrift drift;
};

struct TestComparison {
    std::string test;
    SideFigures base, next;
    Verdict verdict = Verdict::TooFewRuns;
    // With a verdict of the three first kinds: the shift of NEW from BASE
    // and its interval in per cent of BASE's median, and the rank test.
    ShiftEstimate percent;
    RankSumTest rank;
    // With more than one test compared, Holm's adjusted p-value, which then
    // decides the verdict, so that the family of tests holds the level.
    std::optional<double> adjustedP;
    // The test alone would claim a difference that the family cannot.
    bool heldByFamily = false;
};

// A test that only one side ran.
struct OneSidedTest {
    std::string test;
    bool inBase = false;  // else in NEW
    std::size_t runs = 0;
    bool failed = false, otherFailed = false;
    // Why the other side (or, with no runs, this side) skipped it, if it did.
    std::string otherSkipReason;
    std::string skipReason;
};

struct CompareReport {
    std::string basePath, newPath;
    std::vector<TestComparison> tests;  // in BASE's order, then NEW's
    std::vector<OneSidedTest> oneSided;
    std::size_t family = 0;  // the tests with a rank test, which Holm's method covers
};

CompareReport BuildComparison(const RunFile& base, const RunFile& next, const std::string& basePath,
                              const std::string& newPath);

// The verdict in words, as the report gives it.
std::string VerdictSentence(const TestComparison& test);

// Whether the verdict holds at 95 % at least, as a gate needs it.
bool FullLevel(const TestComparison& test);

// A percentage with one decimal, never "-0.0".
std::string PercentText(double percent);
