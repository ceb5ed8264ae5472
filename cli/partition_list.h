// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// The partitions the settings dialog offers, as it lists them, sorted.
std::vector<std::string> OfferedPartitionEntries();

// The dialog's entry of the letter's drive; none when that drive is not offered.
std::optional<std::string> OfferedPartitionEntry(char letter);
