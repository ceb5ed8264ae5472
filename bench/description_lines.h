// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

// "[ %u MB Partition ]" of the drive with that letter: whole mebibytes of its
// size, 0 when the drive is unknown or its size cannot be read.
std::string PartitionLine(char letter);
std::string PartitionLineOfSize(std::uint64_t totalBytes);

// "%i seconds per benchmark." and "HDD tests will run on partition %c: .".
std::array<std::string, 2> SettingsLines(std::uint16_t seconds, char letter);
