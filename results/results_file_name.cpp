// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_file_name.h"

#include <sys/stat.h>

#include "platform/text/translation.h"

const char* const kResultsNameIsFolder = N_("Is a folder, not a file name");

namespace {

bool NamesFolder(const std::string& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::optional<std::string> ResultsFilePath(const std::string& name) {
    // The empty test comes first because back() needs a character.
    if (name.empty() || name.back() == '/' || NamesFolder(name)) return std::nullopt;
    // Without a slash, npos + 1 wraps to 0 and the whole name is taken.
    const std::string fileName = name.substr(name.find_last_of('/') + 1);
    if (fileName.back() == '.') return name + "kvr";
    // A leading dot starts a hidden file's name, not an extension.
    const std::size_t dot = fileName.find_last_of('.');
    // "run.txt" stays as it is, while "run" becomes "run.kvr" and ".run" becomes ".run.kvr".
    const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < fileName.size();
    return hasExtension ? name : name + ".kvr";
}
