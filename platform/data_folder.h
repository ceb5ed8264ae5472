// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The environment variable that names a folder to hold the databases and
// current-score files in place of the program folder: a team's shared folder.
constexpr const char* kDataFolderVariable = "KELVO_DATA_DIR";

// The variable's value; empty when it is unset or empty.
std::string DataFolderFromEnvironment();

// Why `folder` cannot serve as the data folder ("... does not exist"), or an
// empty text when it can. A named folder is used as it is: never created or
// seeded, so that a mistyped share is reported rather than silently replaced
// by an empty folder of its own.
std::string DataFolderProblem(const std::string& folder);

}  // namespace platform
