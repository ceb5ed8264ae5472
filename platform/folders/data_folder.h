// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The environment variable that names a folder to hold the databases and
// current-score files in place of the program folder: a team's shared folder.
constexpr const char* kDataFolderVariable = "KELVO_DATA_DIR";

// The variable's value; empty when it is unset or empty.
std::string DataFolderFromEnvironment();

// What keeps a folder from serving as the data folder: a sentence with one %s
// for the folder (marked for the catalog, so the window can word it in the
// user's language) and the system's error behind it, if any.
struct DataFolderFault {
    const char* sentence = nullptr;  // null when the folder serves
    int error = 0;
    std::string reason;  // in place of the error: why the way to it is not taken
};
DataFolderFault CheckDataFolder(const std::string& folder);

// The fault in English ("the data folder ... does not exist: reason"), or an
// empty text when there is none.
std::string DataFolderFaultText(const std::string& folder, const DataFolderFault& fault);

// The fault in English ("the data folder ... does not exist"), or an empty
// text when the folder serves. A named folder is used as it is: never created or
// seeded, so that a mistyped share is reported rather than silently replaced
// by an empty folder of its own.
std::string DataFolderProblem(const std::string& folder);

}  // namespace platform
