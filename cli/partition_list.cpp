#include "cli/partition_list.h"

#include <algorithm>

#include "platform/drive_table.h"
#include "settings/partition_entry.h"

std::vector<std::string> OfferedPartitionEntries() {
    std::vector<std::string> entries;
    for (char letter = 'C'; letter <= 'Z'; ++letter)
        if (const auto drive = platform::FindDrive(letter))
            if (platform::IsOfferedFileSystem(drive->fileSystem))
                entries.push_back(PartitionEntry(*drive));
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool IsOfferedPartition(char letter) {
    const auto drive = platform::FindDrive(letter);
    return drive && platform::IsOfferedFileSystem(drive->fileSystem);
}
