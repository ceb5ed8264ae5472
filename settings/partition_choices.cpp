// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/partition_choices.h"

#include <algorithm>
#include <cctype>

#include "settings/partition_entry.h"

namespace {

// Turns the drives into sorted list entries and finds an entry by its beginning. The length check
// comes first because the comparison reads as many characters from the entry as the text has.
bool BeginsIgnoringCase(const std::string& entry, const std::string& text) {
    if (entry.size() < text.size()) return false;
    return std::equal(text.begin(), text.end(), entry.begin(), [](char a, char b) {
        // tolower takes no negative values other than EOF, and bytes of a UTF-8 path can be
        // negative as plain char.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::vector<std::string> PartitionEntries(const std::vector<platform::Drive>& drives) {
    std::vector<std::string> entries;
    for (const platform::Drive& drive : drives)
        if (platform::IsOfferedFileSystem(drive.fileSystem))
            entries.push_back(PartitionEntry(drive));
    // The letter leads each entry, so this orders them by drive.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// An empty text matches the first entry, giving 0, or -1 if the list is empty.
int FindEntryBeginning(const std::vector<std::string>& entries, const std::string& text) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&text](const std::string& entry) {
        return BeginsIgnoringCase(entry, text);
    });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}
