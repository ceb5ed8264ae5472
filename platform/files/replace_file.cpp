// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/files/file_identity.h"
#include "platform/files/file_writing.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"

namespace platform {
namespace {

constexpr int kNameAttempts = 100;

// The folder part of a path as the user wrote it, for messages.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name beside the target, unlikely to be taken; O_EXCL settles it.
std::string NewFileName(const std::string& target, std::mt19937& random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return "." + target + ".new-" + suffix;
}

// Creates the new file in the target's folder; -1 with errno set when no
// name could be created.
int CreateNewFile(const ReachedPlace& target, std::string& created) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = NewFileName(target.name, random);
        const int fd = openat(target.folder.Get(), created.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool InMyGroups(gid_t group) {
    if (group == getegid()) return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    const int count = getgroups(static_cast<int>(groups.size()), groups.data());
    return count > 0 &&
           std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// The replacement keeps what the user set on the old file: its permissions,
// never a set-user-ID or set-group-ID bit (the new file may have another
// owner, or root's), and its owner where the system lets this process give
// it: root may give a file away, anyone else only to a group of theirs.
// Empty, or why that failed.
std::string TakeOverModeAndOwner(int fd, const ReachedPlace& target) {
    // Nothing is taken over from a file that is not this name's alone.
    if (!target.exists || target.status.st_nlink != 1) return {};
    const uid_t owner = target.status.st_uid;
    const gid_t group = target.status.st_gid;
    const bool root = geteuid() == 0;
    const bool sameOwner = owner == geteuid() && group == getegid();
    if (!sameOwner && (root || (group != getegid() && InMyGroups(group))) &&
        fchown(fd, root ? owner : static_cast<uid_t>(-1), group) != 0)
        return "cannot give the new file the old one's owner: " + ErrorText(errno);
    if (fchmod(fd, target.status.st_mode & 0777) != 0)
        return "cannot give the new file the old one's permissions: " + ErrorText(errno);
    return {};
}

// Writes, flushes and closes the new file; the errno of the first failure.
int FillNewFile(int fd, std::string_view bytes) {
    int error = 0;
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The rename is only lasting once the folder's entry is on the disk too.
// Some file systems cannot flush a folder; the file is in place all the same.
void FlushFolder(int folder) {
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// What keeps the new file from being made beside the target; empty when
// nothing does. Asked as the process itself (its effective user), so that
// root learns of a read-only file system and anyone else of a folder's modes.
std::string FolderProblem(const ReachedPlace& target) {
    if (faccessat(target.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) == 0) return {};
    return "its folder " + FolderPart(target.shown) + " cannot be written: " + ErrorText(errno);
}

// The file to replace, or nothing and why not in `error`.
std::optional<ReachedPlace> ReplaceableTarget(const std::string& path, LinkRule rule,
                                              std::string& error) {
    std::optional<ReachedPlace> target = ReachPlace(path, rule, error);
    if (!target || !target->exists) return target;
    // A file the user may not write is not replaced either.
    if (faccessat(target->folder.Get(), target->name.c_str(), W_OK,
                  AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        error = ErrorText(errno);
        return std::nullopt;
    }
    // In the data folder a second link is someone's way to another file. A
    // name the user chose may share its file with another name (a reader's
    // hard link): the rename leaves that one alone.
    if (rule == LinkRule::Never && target->status.st_nlink != 1) {
        error = N_("Has more than one link, so it is not written");
        return std::nullopt;
    }
    return target;
}

// The rename gave the new file a new change time: it is read at its place,
// and only while that is still the file made.
std::optional<FileIdentity> PlacedIdentity(const ReachedPlace& target,
                                           const std::optional<FileIdentity>& made) {
    const std::optional<FileIdentity> placed = IdentityIn(target.folder.Get(), target.name);
    if (!placed || !made || !placed->SameInode(*made)) return std::nullopt;
    return placed;
}

}  // namespace

std::string ReplaceProblem(const std::string& path, LinkRule rule) {
    std::string error;
    const std::optional<ReachedPlace> target = ReplaceableTarget(path, rule, error);
    if (target) return FolderProblem(*target);
    if (errno == ENOENT && error == ErrorText(ENOENT))
        return "its folder " + FolderPart(path) + " does not exist";
    return error;
}

std::string ReplaceFile(const std::string& path, std::string_view bytes, LinkRule rule,
                        std::optional<FileIdentity>* placed) {
    if (placed) placed->reset();
    std::string error;
    const std::optional<ReachedPlace> target = ReplaceableTarget(path, rule, error);
    if (!target) return error;
    std::string created;
    const int fd = CreateNewFile(*target, created);
    if (fd < 0) return ErrorText(errno);
    const std::optional<FileIdentity> made = IdentityOf(fd);
    const int folder = target->folder.Get();
    error = TakeOverModeAndOwner(fd, *target);
    if (!error.empty()) {
        close(fd);
        unlinkat(folder, created.c_str(), 0);
        return error;
    }
    int failure = FillNewFile(fd, bytes);
    if (failure == 0 && renameat(folder, created.c_str(), folder, target->name.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        unlinkat(folder, created.c_str(), 0);
        return ErrorText(failure);
    }
    FlushFolder(folder);
    if (placed) *placed = PlacedIdentity(*target, made);
    return {};
}

}  // namespace platform
