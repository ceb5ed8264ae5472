// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bench/system_info_source.h"

// "[ %u MB Partition ]" of the drive with that letter: whole mebibytes of its
// size, 0 when the drive is unknown or its size cannot be read.
std::string PartitionLine(char letter);
std::string PartitionLineOfSize(std::uint64_t totalBytes);

// "%i seconds per benchmark." and "HDD tests will run on partition %c: .".
std::array<std::string, 2> SettingsLines(std::uint16_t seconds, char letter);

// The description lines of the processor and of the display adapter, each
// missing when the system gives none.
struct SystemDescription {
    std::optional<std::string> processorLine;
    std::optional<std::string> displayLine;
};
// The lines to read: a run of one test needs its own device's only, and the
// display adapter's name may take a connection to the X server.
struct DescribedLines {
    bool processor = true;
    bool display = true;
};
SystemDescription DescribeSystem(const SystemInfoSource& source, DescribedLines lines = {});
SystemDescription DescribeThisSystem(DescribedLines lines = {});
