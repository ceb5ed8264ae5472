// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/files/owned_fd.h"

// The one way along a path: the system is never left to follow a link or to
// look a name up twice, so that nothing another user swaps in between a
// check and its use leads the program elsewhere.
namespace platform {

// Where a path leads: the last part's name in a folder held open. Whatever is
// done next at that name happens in that very folder.
struct WalkedPlace {
    OwnedFd folder;            // an O_PATH descriptor of the folder
    std::string folderShown;   // that folder's path, for messages ("" for ".")
    std::string name;          // the last part, without '/'; "." for the folder itself
    bool throughLink = false;  // the way went through a symbolic link
};

// Walks `path` one part at a time from "/" (or from the current folder,
// already reached), each part opened without following a link. A link is
// followed by the walk itself, and only when root or the running user owns
// it, as the opened link itself says. A folder in which a part other than the
// last is looked up may not be one that another user can write unless it is
// sticky: that user could swap what the rest of the path goes through. The
// last part's own folder is not held to that, and a link at the last part is
// followed only with `followLast`; a missing last part is no error.
//
// Nothing, and why not in `error`, when the path cannot be walked; errno is
// then the system's reason, or 0 for a refusal of the walk's own.
std::optional<WalkedPlace> WalkPath(const std::string& path, bool followLast, std::string& error);

// The folder that `path` names, walked as WalkPath does with a link at its
// end followed and the folder it is in held to the rule of the folders on
// the way (the folder itself is not), and opened as an O_PATH descriptor; -1 with errno and why
// not in `error` otherwise (ENOTDIR: something else is there).
OwnedFd OpenWalkedFolder(const std::string& path, std::string& error);

// `folder` and `name` joined by one '/', as a path to show.
std::string JoinShown(const std::string& folder, const std::string& name);

}  // namespace platform
