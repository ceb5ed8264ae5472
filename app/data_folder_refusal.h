// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the window program says before it ends when KELVO_DATA_DIR names a
// folder it cannot use; empty when the variable is unset or its folder serves.
std::string DataFolderRefusal();

// What the window program says at its start when the folder it chose itself
// (the per-user folder, or the executable's own) cannot serve: the tests
// still run, but no result can be kept. Empty when the folder serves.
std::string DataFolderNotice();
