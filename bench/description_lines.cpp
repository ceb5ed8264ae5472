// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/description_lines.h"

#include <cstdio>

#include "platform/files/drive_table.h"
#include "platform/text/translation.h"

// Words the lines that describe a partition and the current settings. PartitionLine looks the
// drive up and leaves the wording to PartitionLineOfSize, which also serves callers that know the
// size already. The shift drops any part of a mebibyte: 1,500,000 bytes give "[ 1 MB Partition ]".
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
    using platform::Translated;
    // snprintf cuts a longer translation to 63 bytes. Each translation must keep its placeholder,
    // %u or %c, to match the argument passed.
    char duration[64], partition[64];
    std::snprintf(duration, sizeof duration, Translated(N_("%u seconds per benchmark.")).c_str(),
                  unsigned{seconds});
    std::snprintf(partition, sizeof partition,
                  Translated(N_("HDD tests will run on partition %c: .")).c_str(), letter);
    return {duration, partition};
}
