// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// True when the path names a folder (a link to one included).
bool IsFolder(const std::string& path);

// Creates the folder, and each missing folder above it, with mode 0700;
// folders that exist keep their mode. True when the folder exists afterwards;
// else false with errno set (ENOTDIR where a file has a folder's name).
bool MakePrivateFolder(const std::string& folder);

// Copies each reference database (*.kvr) of the shipped folder that the
// target folder lacks. A file already in the target, the user's own or a
// planted link, is never written through or replaced; a copy that fails
// half-way is removed, so the next start tries again.
void CopyMissingDatabases(const std::string& shippedFolder, const std::string& targetFolder);

}  // namespace platform
