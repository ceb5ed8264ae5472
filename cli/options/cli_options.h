// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/run_length.h"
#include "bench/test_kind.h"
#include "platform/text/whole_number.h"

// What one call of kelvo-cli asks for.
enum class CliCommand { Run, All, Partitions, Version, Help, Import, Database, Compare };

struct CliOptions {
    CliCommand command = CliCommand::Run;
    TestKind test = TestKind::None;
    std::uint16_t seconds = kDefaultRunLength;  // the run length, as the settings change takes it
    std::optional<char> partition;              // an upper-case letter C..Z
    bool json = false;
    bool compare = false;
    std::optional<std::string> saveFile;
    std::optional<std::string> openMetricsFile;
    std::optional<std::string> dataFolder;  // --data-dir, in place of KELVO_DATA_DIR
    std::vector<std::string> importFiles;
    std::string databaseCategory;    // as the user wrote it
    std::optional<unsigned> copies;  // parallel copies of the cpu or fpu test, "all" resolved
    bool scaling = false;
    std::optional<std::string> plotFile;
    std::optional<unsigned> runs;            // within kRunsRange; its default when not given
    bool runsAuto = false;                   // --runs auto: runs until the median is precise
    std::optional<double> precisionPercent;  // with --runs auto
    std::optional<unsigned> maxRuns;         // with --runs auto
    std::optional<unsigned> warmup;          // runs first, their results dropped
    std::vector<std::string> compareFiles;   // compare's BASE and NEW
    std::optional<double> failIfSlowerPercent;
};

// How many times --runs repeats a single run.
constexpr WholeNumberRange kRunsRange{1, 99, 1};
// How many runs --runs auto may take, and how many runs --warmup drops.
constexpr WholeNumberRange kMaxRunsRange{6, 99, 15};
constexpr WholeNumberRange kWarmupRange{0, 99, 0};
// How close --runs auto brings the median's interval, in per cent.
constexpr double kLeastPrecisionPercent = 0.1;
constexpr double kMostPrecisionPercent = 50;
constexpr double kDefaultPrecisionPercent = 1;

inline unsigned RunCount(const CliOptions& options) {
    return options.runs.value_or(static_cast<unsigned>(kRunsRange.byDefault));
}
