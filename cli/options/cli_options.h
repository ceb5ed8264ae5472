// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/kind_code.h"
#include "platform/whole_number.h"

// What one call of kelvo-cli asks for.
enum class CliCommand { Run, All, Partitions, Version, Help, Import, Database };

struct CliOptions {
    CliCommand command = CliCommand::Run;
    TestKind test = TestKind::None;
    std::optional<std::uint16_t> seconds;
    std::optional<char> partition;  // an upper-case letter C..Z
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
    std::optional<unsigned> runs;  // within kRunsRange; its default when not given
};

// How many times --runs repeats a single run.
constexpr WholeNumberRange kRunsRange{1, 99, 1};
inline unsigned RunCount(const CliOptions& options) {
    return options.runs.value_or(static_cast<unsigned>(kRunsRange.byDefault));
}
