// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_reach.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/held_folders.h"
#include "platform/files/path_walk.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"

namespace platform {
namespace {

// Whole sentences, so that a translation can word each as its language needs.
struct NotRegularText {
    mode_t type;
    const char* plain;
    const char* throughLink;
};

constexpr NotRegularText kNotRegularTexts[] = {
    {S_IFDIR, N_("Is a folder, not a regular file"),
     N_("Is a symbolic link to a folder, not to a regular file")},
    {S_IFIFO, N_("Is a named pipe, not a regular file"),
     N_("Is a symbolic link to a named pipe, not to a regular file")},
    {S_IFCHR, N_("Is a device, not a regular file"),
     N_("Is a symbolic link to a device, not to a regular file")},
    {S_IFBLK, N_("Is a device, not a regular file"),
     N_("Is a symbolic link to a device, not to a regular file")},
    {S_IFSOCK, N_("Is a socket, not a regular file"),
     N_("Is a symbolic link to a socket, not to a regular file")},
};

// The window looks the reason up in the catalog where it shows it; the
// command line prints it as it is.
std::string NotRegular(mode_t mode, bool throughLink) {
    for (const NotRegularText& text : kNotRegularTexts)
        if ((mode & S_IFMT) == text.type) return throughLink ? text.throughLink : text.plain;
    return throughLink ? N_("Is a symbolic link to something else, not to a regular file")
                       : N_("Is something else, not a regular file");
}

// The data folder's own files are opened in the folder held since it was
// chosen; any other path is walked now.
std::optional<WalkedPlace> WalkUnderRule(const std::string& path, LinkRule rule,
                                         std::string& error) {
    const std::size_t slash = path.rfind('/');
    if (rule == LinkRule::Never && slash != std::string::npos) {
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        bool held = false;
        OwnedFd fd = HeldFolderOf(folder, held, error);
        if (held) {
            if (!fd.IsOpen()) return std::nullopt;
            WalkedPlace place;
            place.folder = std::move(fd);
            place.folderShown = folder;
            place.name = slash + 1 < path.size() ? path.substr(slash + 1) : ".";
            return place;
        }
    }
    return WalkPath(path, rule == LinkRule::OwnOnly, error);
}

}  // namespace

std::string UnwritableFile(const struct stat& status) {
    if (status.st_nlink != 1) return N_("Has more than one link, so it is not written");
    if ((status.st_mode & (S_ISUID | S_ISGID)) != 0)
        return N_("Has the set-user-ID or set-group-ID bit, so it is not written");
    return {};
}

std::optional<ReachedPlace> ReachPlace(const std::string& path, LinkRule rule, std::string& error) {
    std::optional<WalkedPlace> walked = WalkUnderRule(path, rule, error);
    if (!walked) return std::nullopt;
    ReachedPlace place;
    place.folder = std::move(walked->folder);
    place.name = walked->name;
    place.shown =
        walked->name == "." ? walked->folderShown : JoinShown(walked->folderShown, walked->name);
    if (fstatat(place.folder.Get(), place.name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT && !walked->throughLink) return place;
        error = errno == ENOENT ? N_("Is a symbolic link to a missing file") : ErrorText(errno);
        return std::nullopt;
    }
    if (S_ISLNK(place.status.st_mode)) {
        // Under the other rule the walk followed every link: this one took
        // the name since.
        error = rule == LinkRule::Never
                    ? N_("Is a symbolic link in the data folder, where links are never followed")
                    : ErrorText(ELOOP);
        return std::nullopt;
    }
    if (!S_ISREG(place.status.st_mode)) {
        error = NotRegular(place.status.st_mode, walked->throughLink);
        return std::nullopt;
    }
    place.exists = true;
    return place;
}

std::optional<ReachedFile> ReachFile(const std::string& path, LinkRule rule, std::string& error) {
    const std::optional<ReachedPlace> place = ReachPlace(path, rule, error);
    if (!place) return std::nullopt;
    ReachedFile reached;
    reached.path = place->shown;
    reached.exists = place->exists;
    reached.mode = place->status.st_mode & 07777;
    reached.owner = place->status.st_uid;
    reached.group = place->status.st_gid;
    return reached;
}

int OpenInPlace(const ReachedPlace& place, int flags, std::string& error) {
    OwnedFd fd(openat(place.folder.Get(), place.name.c_str(),
                      flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) {
        error = ErrorText(errno);
        return -1;
    }
    // What was checked may have been swapped for a pipe, a device or a hard
    // link before the open: the opened file itself is what counts.
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = N_("Is not a regular file");
        return -1;
    }
    if ((flags & O_ACCMODE) != O_RDONLY) {
        error = UnwritableFile(status);
        if (!error.empty()) return -1;
    }
    return fd.Release();
}

int OpenReachedFile(const std::string& path, LinkRule rule, int flags, std::string& error) {
    const std::optional<ReachedPlace> place = ReachPlace(path, rule, error);
    return place ? OpenInPlace(*place, flags, error) : -1;
}

}  // namespace platform
