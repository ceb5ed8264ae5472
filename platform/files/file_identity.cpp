// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Reduces a file's status to the values FileIdentity compares. The lookups below differ in how
// they name the file: by path with or without following a final link, by name in an open folder,
// or by descriptor. Any failed call gives nothing, not only a missing file.
FileIdentity IdentityOfStatus(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_ctim};
}

}  // namespace

std::optional<FileIdentity> IdentityAt(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityReached(const std::string& path) {
    struct stat status {};
    // stat fails on a link that leads nowhere, so such a link has no identity here.
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityIn(int folder, const std::string& name) {
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return std::nullopt;
    return IdentityOfStatus(status);
}

}  // namespace platform
