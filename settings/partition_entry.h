// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/files/drive_table.h"

// A partition as the settings dialog lists it: D: "/media/ann/USB" [vfat]
std::string PartitionEntry(const platform::Drive& drive);
