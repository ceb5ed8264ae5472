// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/path_walk.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

#include "platform/files/private_group.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"

namespace platform {

std::string JoinShown(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

namespace {

// As many links in a row as the kernel itself follows.
constexpr int kMostLinks = 40;

constexpr int kPathFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

using Parts = std::deque<std::string>;

Parts PartsOf(const std::string& path) {
    Parts parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

bool OwnedByRootOrMe(const struct stat& status) {
    return status.st_uid == 0 || status.st_uid == geteuid();
}

// Another user may change the folder's entries: through its modes, or as
// its owner, who may change those. A sticky folder lets each remove only
// their own entries, and the links among them are judged by their owners.
bool OthersMayWrite(const struct stat& folder) {
    if ((folder.st_mode & S_ISVTX) != 0) return false;
    if (!OwnedByRootOrMe(folder) || (folder.st_mode & S_IWOTH) != 0) return true;
    return (folder.st_mode & S_IWGRP) != 0 && !IsOwnPrivateGroup(folder.st_gid);
}

bool Refuse(std::string& error, std::string text) {
    error = std::move(text);
    errno = 0;
    return false;
}

bool Fail(std::string& error, int code) {
    error = ErrorText(code);
    errno = code;
    return false;
}

bool StartAt(const char* start, WalkedPlace& place, std::string& error) {
    place.folder.Reset(open(start, O_PATH | O_DIRECTORY | O_CLOEXEC));
    place.folderShown = start[0] == '/' ? "/" : "";
    return place.folder.IsOpen() || Fail(error, errno);
}

bool FolderOnTheWaySafe(const WalkedPlace& place, std::string& error) {
    struct stat status {};
    if (fstat(place.folder.Get(), &status) != 0) return Fail(error, errno);
    if (!OthersMayWrite(status)) return true;
    const std::string shown = place.folderShown.empty() ? "." : place.folderShown;
    return Refuse(error, "the folder " + shown +
                             " on the way can be written by another user and is not sticky, "
                             "so nothing is reached through it");
}

// The text a link holds, read from the opened link itself.
bool LinkText(int link, std::string& text, std::string& error) {
    text.assign(PATH_MAX, '\0');
    const ssize_t length = readlinkat(link, "", text.data(), text.size());
    if (length < 0) return Fail(error, errno);
    if (static_cast<std::size_t>(length) >= text.size()) return Fail(error, ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(length));
    return !text.empty() || Fail(error, ENOENT);
}

// A descriptor's entry in /proc names a pipe or socket ("pipe:[4026]") rather
// than a path: what it stands for is told by opening through it, which
// neither reads nor waits.
bool IsMagicLink(int link, const std::string& text) {
    struct statfs system {};
    return fstatfs(link, &system) == 0 && system.f_type == PROC_SUPER_MAGIC &&
           text.find('/') == std::string::npos && text.find(':') != std::string::npos;
}

bool RefuseMagicLink(const WalkedPlace& place, const std::string& name, std::string& error) {
    const OwnedFd through(openat(place.folder.Get(), name.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (!through.IsOpen() || fstat(through.Get(), &status) != 0) return Fail(error, ENOENT);
    if (S_ISFIFO(status.st_mode)) return Refuse(error, N_("Is a pipe, not a regular file"));
    if (S_ISSOCK(status.st_mode)) return Refuse(error, N_("Is a socket, not a regular file"));
    return Refuse(error, N_("Is something else, not a regular file"));
}

// Puts the link's target at the front of the parts still to walk, from "/"
// or from the link's own folder.
bool FollowLink(int link, const struct stat& status, const std::string& name, bool pathsOwn,
                WalkedPlace& place, Parts& parts, std::string& error) {
    if (!OwnedByRootOrMe(status)) {
        if (pathsOwn)
            return Refuse(error, N_("Is a symbolic link owned by another user, not followed"));
        return Refuse(error, "the symbolic link " + JoinShown(place.folderShown, name) +
                                 " is owned by another user, not followed");
    }
    std::string text;
    if (!LinkText(link, text, error)) return false;
    if (IsMagicLink(link, text)) return RefuseMagicLink(place, name, error);
    if (text.front() == '/' && !StartAt("/", place, error)) return false;
    Parts target = PartsOf(text);
    parts.insert(parts.begin(), target.begin(), target.end());
    place.throughLink = true;
    return true;
}

// WalkPath, with the last part's folder held to the rule of the folders on
// the way when `checkLast`.
std::optional<WalkedPlace> Walk(const std::string& path, bool followLast, bool checkLast,
                                std::string& error) {
    Parts parts = PartsOf(path);
    WalkedPlace place;
    if (!StartAt(!path.empty() && path[0] == '/' ? "/" : ".", place, error)) return std::nullopt;
    for (int links = 0; !parts.empty();) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        // ".." leads out of the folder, to no entry another user could swap.
        if ((!last || checkLast) && part != ".." && !FolderOnTheWaySafe(place, error))
            return std::nullopt;
        OwnedFd entry(openat(place.folder.Get(), part.c_str(), kPathFlags));
        struct stat status {};
        if (!entry.IsOpen() || fstat(entry.Get(), &status) != 0) {
            if (last && errno == ENOENT) {
                place.name = part;
                return place;
            }
            Fail(error, errno);
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode) && (!last || followLast)) {
            if (++links > kMostLinks) {
                Fail(error, ELOOP);
                return std::nullopt;
            }
            const bool pathsOwn = last && !place.throughLink;
            if (!FollowLink(entry.Get(), status, part, pathsOwn, place, parts, error))
                return std::nullopt;
            continue;
        }
        if (last) {
            place.name = part;
            return place;
        }
        if (!S_ISDIR(status.st_mode)) {
            Fail(error, ENOTDIR);
            return std::nullopt;
        }
        place.folder = std::move(entry);
        place.folderShown = JoinShown(place.folderShown, part);
    }
    place.name = ".";
    return place;
}

}  // namespace

std::optional<WalkedPlace> WalkPath(const std::string& path, bool followLast, std::string& error) {
    return Walk(path, followLast, false, error);
}

OwnedFd OpenWalkedFolder(const std::string& path, std::string& error) {
    // The folder itself is anyone's who shares it; the one it is in is on
    // the way to it.
    std::optional<WalkedPlace> place = Walk(path, true, true, error);
    if (!place) return OwnedFd();
    OwnedFd folder(openat(place->folder.Get(), place->name.c_str(), kPathFlags | O_DIRECTORY));
    if (!folder.IsOpen()) Fail(error, errno);
    return folder;
}

}  // namespace platform
