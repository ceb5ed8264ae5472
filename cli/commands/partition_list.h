// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/drive_table.h"

// The partitions the settings dialog offers, as it lists them, sorted.
std::vector<std::string> OfferedPartitionEntries();

// The dialog's entry of the letter's drive; none when that drive is not offered.
std::optional<std::string> OfferedPartitionEntry(char letter);

// What keeps drive C, the home folder, out of the offered partitions, found
// in the drive table: no home folder, no file system holding it, one the
// test does not use, or a folder that cannot be reached. Printable as it is.
std::string HomeFolderFinding(const std::vector<platform::Drive>& table);

// Why nothing at all is offered: the file systems the hard-disk test uses,
// and the home folder's finding.
std::string NoPartitionText(const std::vector<platform::Drive>& table);

// The two above, for the running system.
std::string CurrentHomeFolderFinding();
std::string CurrentNoPartitionText();
