// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/partition_list.h"

#include "platform/drive_table.h"
#include "settings/partition_choices.h"

// Lists the partitions on offer and finds one by its letter, reading the existing drives anew at
// each call.
std::vector<std::string> OfferedPartitionEntries() {
    return PartitionEntries(platform::ExistingDrives());
}

std::optional<std::string> OfferedPartitionEntry(char letter) {
    const std::vector<std::string> entries = OfferedPartitionEntries();
    // Each entry begins with its letter and a colon.
    const int index = FindEntryBeginning(entries, std::string(1, letter) + ":");
    // Must precede the cast below, which would turn a negative index into a huge one.
    if (index < 0) return std::nullopt;
    return entries[static_cast<std::size_t>(index)];
}
