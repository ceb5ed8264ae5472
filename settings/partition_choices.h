// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/files/drive_table.h"

// The partition list's entries: the drives with a disk file system, sorted.
std::vector<std::string> PartitionEntries(const std::vector<platform::Drive>& drives);

// The index of the first entry that begins with the text, letter case
// ignored; -1 when none does.
int FindEntryBeginning(const std::vector<std::string>& entries, const std::string& text);
