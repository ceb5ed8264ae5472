// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// The pieces that every writer of the program's files shares. A path the
// program writes may hold anything a user or another program put there: only
// a regular file, or a symbolic link that leads to one, is ever written.
namespace platform {

// The file that a write to a path reaches: the path itself, or the regular
// file that a symbolic link at the path leads to.
struct WriteTarget {
    std::string path;
    bool exists = false;
    mode_t mode = 0;  // of the existing file
    uid_t owner = 0;
    gid_t group = 0;
};

// The target of a write to `path`, or nothing and why not in `error`: a
// folder, pipe, device or socket at the path, or a link to one of them or to
// nothing, is refused. Nothing at the path is opened.
std::optional<WriteTarget> ResolveWriteTarget(const std::string& path, std::string& error);

// Writes all the bytes, retrying interrupted and partial writes; false with
// errno set when the file takes no more.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
