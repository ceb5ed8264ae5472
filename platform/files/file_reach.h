// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/files/owned_fd.h"

// The one way to a file that the program did not just create. Such a path may
// hold anything a user or another program put there: only a regular file is
// ever opened or replaced, and a symbolic link is followed only as the rule
// of the path allows. The path is walked once (see path_walk.h) to the file's
// folder, which is then held open: the file is opened, checked, replaced or
// removed in that folder, never by its path again.
namespace platform {

enum class LinkRule {
    // The data folder's files (databases, their lock files, current scores):
    // everyone who shares the folder could have put a link there, so none is
    // ever followed, and they are opened in the data folder held open since
    // it was chosen.
    Never,
    // A path the user named: a link that root or the running user owns is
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

// The same, as a name in its folder held open.
struct ReachedPlace {
    OwnedFd folder;
    std::string name;
    std::string shown;  // the file's path, for messages
    bool exists = false;
    struct stat status {};  // of the existing file
};

// Where `path` leads under `rule`, or nothing and why not in `error`: a link
// the rule does not follow, a folder, pipe, device or socket, or a link to one
// of them or to nothing, is refused. A missing file is reached as one that
// does not exist yet. Nothing is opened for reading or writing, so that
// nothing can block.
std::optional<ReachedPlace> ReachPlace(const std::string& path, LinkRule rule, std::string& error);
std::optional<ReachedFile> ReachFile(const std::string& path, LinkRule rule, std::string& error);

// Opens the regular file that `path` reaches under `rule`, with `flags`
// (O_RDONLY or O_RDWR, maybe O_APPEND; O_CREAT makes a missing file, mode
// 0666 less the umask). Never waits on a pipe and never follows a link that
// appeared after the path was checked. A file opened for writing must have
// one link only and no set-user-ID or set-group-ID bit: a hard link could
// lead to anybody's file. The descriptor, or -1 and why not in `error`.
int OpenReachedFile(const std::string& path, LinkRule rule, int flags, std::string& error);
int OpenInPlace(const ReachedPlace& place, int flags, std::string& error);

// Why a file that is written in place or replaced is not, judged by its
// status; empty when nothing stands in the way.
std::string UnwritableFile(const struct stat& status);

}  // namespace platform
