// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/partition_entry.h"

// Joins letter, quoted directory and bracketed file system; ApplySettingsOutcome reads the letter
// back from the front.
std::string PartitionEntry(const platform::Drive& drive) {
    return std::string(1, drive.letter) + ": \"" + drive.directory + "\" [" + drive.fileSystem +
           "]";
}
