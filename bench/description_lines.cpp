#include "bench/description_lines.h"

#include "platform/drive_table.h"

std::string PartitionLineOfSize(std::uint64_t totalBytes) {
    constexpr int kBytesPerMebibyteShift = 20;
    return "[ " + std::to_string(totalBytes >> kBytesPerMebibyteShift) + " MB Partition ]";
}

std::string PartitionLine(char letter) {
    std::uint64_t totalBytes = 0;
    if (const auto drive = platform::FindDrive(letter))
        if (const auto sizes = platform::QueryDriveSizes(drive->directory))
            totalBytes = sizes->totalBytes;
    return PartitionLineOfSize(totalBytes);
}

std::array<std::string, 2> SettingsLines(std::uint16_t seconds, char letter) {
    return {std::to_string(seconds) + " seconds per benchmark.",
            std::string("HDD tests will run on partition ") + letter + ": ."};
}
