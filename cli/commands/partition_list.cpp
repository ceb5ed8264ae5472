// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/partition_list.h"

#include <algorithm>

#include "cli/report/utf8_text.h"
#include "settings/partition_choices.h"

// Lists the drives that the hard-disk test can use and explains why the home folder, or every
// drive, is missing from them. The list is built anew from the existing drives on each call, and a
// single letter is looked up in that same list. The explanations work on a drive table handed to
// them, and the two Current functions pass in the running system's.
std::vector<std::string> OfferedPartitionEntries() {
    return PartitionEntries(platform::ExistingDrives());
}

std::optional<std::string> OfferedPartitionEntry(char letter) {
    // A negative index means no match and must be caught before the cast below, which would turn
    // it into a huge position.
    const std::vector<std::string> entries = OfferedPartitionEntries();
    // Each entry begins with its letter and a colon.
    const int index = FindEntryBeginning(entries, std::string(1, letter) + ":");
    if (index < 0) return std::nullopt;
    return entries[static_cast<std::size_t>(index)];
}

std::string HomeFolderFinding(const std::vector<platform::Drive>& table) {
    const auto home = std::find_if(table.begin(), table.end(), [](const platform::Drive& drive) {
        return drive.letter == 'C';
    });
    if (home == table.end())
        return "no home folder is known (HOME is not set and the account has none)";
    const std::string folder = "the home folder " + PrintableText(home->directory);
    // A chroot's root that is not a mount point is missing from the table,
    // and with it every folder below it.
    if (home->fileSystem.empty())
        return folder +
               " is on no file system that the mount table shows (/proc/self/mountinfo), as in "
               "a chroot whose root is not a mount point";
    if (!platform::IsOfferedFileSystem(home->fileSystem))
        return folder + " is on " + PrintableText(home->fileSystem) +
               ", which the hard-disk test does not use";
    // This is reached by elimination, with no test of its own, so the finding holds only when
    // drive C is already known not to be offered.
    return folder + " cannot be reached";
}

std::string NoPartitionText(const std::vector<platform::Drive>& table) {
    std::string types;
    // The separator goes before each type but the first, so types a and b read "a, b".
    for (const std::string& type : platform::OfferedFileSystems())
        types += (types.empty() ? "" : ", ") + type;
    return "no partition to offer: the hard-disk test runs on a disk file system (" + types +
           "), and none can be reached here; " + HomeFolderFinding(table);
}

std::string CurrentHomeFolderFinding() { return HomeFolderFinding(platform::CurrentDrives()); }

std::string CurrentNoPartitionText() { return NoPartitionText(platform::CurrentDrives()); }
