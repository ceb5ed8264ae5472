// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/error_text.h"

namespace platform {

std::string DataFolderFromEnvironment() {
    const char* value = std::getenv(kDataFolderVariable);
    return value != nullptr ? value : "";
}

std::string DataFolderProblem(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT) return "the data folder " + folder + " does not exist";
        return "the data folder " + folder + " cannot be reached: " + ErrorText(errno);
    }
    if (!S_ISDIR(info.st_mode)) return "the data folder " + folder + " is not a folder";
    if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return "the data folder " + folder + " cannot be written: " + ErrorText(errno);
    return {};
}

}  // namespace platform
