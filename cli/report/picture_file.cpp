// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/picture_file.h"

#include "platform/files/replace_file.h"

// Replaces the file through ReplaceFile under LinkRule::OwnOnly; an error gains the path, an empty
// one passes through.
std::string WritePicture(const std::string& path, const std::string& svg) {
    const std::string error = platform::ReplaceFile(path, svg, platform::LinkRule::OwnOnly);
    return error.empty() ? error : "cannot write the picture " + path + ": " + error;
}
