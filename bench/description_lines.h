#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// "[ %u MB Partition ]" of the drive with that letter.
std::string PartitionLine(char letter);

// "%i seconds per benchmark." and "HDD tests will run on partition %c: .".
std::array<std::string, 2> SettingsLines(std::uint16_t seconds, char letter);

// The description lines of the processor and of the display adapter, each
// missing when the system gives none.
struct SystemDescription {
    std::optional<std::string> processorLine;
    std::optional<std::string> displayLine;
};
SystemDescription DescribeThisSystem();
