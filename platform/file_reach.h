// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The one way to a file that the program did not just create. Such a path may
// hold anything a user or another program put there: only a regular file is
// ever opened or replaced, and a symbolic link is followed only as the rule
// of the path allows.
namespace platform {

enum class LinkRule {
    // The data folder's files (databases, their lock files, current scores):
    // everyone who shares the folder could have put a link there, so none is
    // ever followed.
    Never,
    // A path the user named: a link the running user owns is theirs and is
    // followed; anybody else's is refused, as the kernel's protected_symlinks
    // refuses it in a sticky folder, but in every folder and whatever that
    // setting says, since the program follows the link itself.
    OwnOnly,
};

// The regular file that a path reaches.
struct ReachedFile {
    std::string path;  // the file itself, with no link left at its last part
    bool exists = false;
    mode_t mode = 0;  // of the existing file
    uid_t owner = 0;
    gid_t group = 0;
};

// Where `path` leads under `rule`, or nothing and why not in `error`: a link
// the rule does not follow, a folder, pipe, device or socket, or a link to one
// of them or to nothing, is refused. A missing file is reached as one that
// does not exist yet. Nothing is opened, so that nothing can block.
std::optional<ReachedFile> ReachFile(const std::string& path, LinkRule rule, std::string& error);

// Opens the regular file that `path` reaches under `rule`, with `flags`
// (O_RDONLY or O_RDWR, maybe O_APPEND; O_CREAT makes a missing file, mode
// 0666 less the umask). Never waits on a pipe and never follows a link that
// appeared after the path was checked. The descriptor, or -1 and why not in
// `error`.
int OpenReachedFile(const std::string& path, LinkRule rule, int flags, std::string& error);

}  // namespace platform
