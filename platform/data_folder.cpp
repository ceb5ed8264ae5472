// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/error_text.h"
#include "platform/translation.h"

namespace platform {

// Takes the data folder's name from the environment and checks that folder, keeping the finding
// apart from its wording: the check yields a sentence and an errno, and a later step fills in the
// name and the system's reason. An empty text means no fault was found.
std::string DataFolderFromEnvironment() {
    const char* value = std::getenv(kDataFolderVariable);
    return value != nullptr ? value : "";
}

DataFolderFault CheckDataFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT) return {N_("the data folder %s does not exist"), 0};
        return {N_("the data folder %s cannot be reached"), errno};
    }
    if (!S_ISDIR(info.st_mode)) return {N_("the data folder %s is not a folder"), 0};
    // On a folder, X is the right to reach the files inside it.
    if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return {N_("the data folder %s cannot be written"), errno};
    return {};
}

std::string DataFolderFaultText(const std::string& folder, const DataFolderFault& fault) {
    if (fault.sentence == nullptr) return {};
    std::string text = fault.sentence;
    // Every fault sentence must hold a %s: without one, find gives npos and replace throws.
    text.replace(text.find("%s"), 2, folder);
    return fault.error == 0 ? text : text + ": " + ErrorText(fault.error);
}

std::string DataFolderProblem(const std::string& folder) {
    return DataFolderFaultText(folder, CheckDataFolder(folder));
}

}  // namespace platform
