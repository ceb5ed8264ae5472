// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace platform {

// What tells a file from another that later takes its name, or from itself
// once someone changed it: the file system and inode it lives in, its size
// and the time of its last change (a rename, a write, a new mode).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};

    bool SameInode(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity& other) const {
        return SameInode(other) && size == other.size && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of what is at the path, a symbolic link being a file of its
// own; nothing when nothing is there.
std::optional<FileIdentity> IdentityAt(const std::string& path);

// The identity of the file that the path reaches, through any links: what a
// write to the path would change; nothing when nothing is there.
std::optional<FileIdentity> IdentityReached(const std::string& path);

// The identity of what is at `name` in the open folder `folder`, a link
// being a file of its own.
std::optional<FileIdentity> IdentityIn(int folder, const std::string& name);

// The identity of an open file.
std::optional<FileIdentity> IdentityOf(int fd);

}  // namespace platform
