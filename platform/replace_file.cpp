// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/error_text.h"
#include "platform/file_identity.h"
#include "platform/file_writing.h"

namespace platform {
namespace {

constexpr int kNameAttempts = 100;

struct FolderAndName {
    std::string folder;  // empty for the current folder
    std::string name;
};

FolderAndName SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A hidden name beside the target, unlikely to be taken; O_EXCL settles it.
std::string NewFileName(const FolderAndName& target, std::mt19937& random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    const std::string name = "." + target.name + ".new-" + suffix;
    if (target.folder.empty()) return name;
    return target.folder == "/" ? "/" + name : target.folder + "/" + name;
}

// Creates the new file; -1 with errno set when no name could be created.
int CreateNewFile(const FolderAndName& target, std::string& created) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        created = NewFileName(target, random);
        const int fd =
            open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The replacement keeps what the user set on the old file. Only root may give
// a file away; anyone else's new file stays their own.
void TakeOverModeAndOwner(int fd, const ReachedFile& target) {
    if (!target.exists) return;
    const bool givenAway = (target.owner == geteuid() && target.group == getegid()) ||
                           fchown(fd, target.owner, target.group) == 0;
    static_cast<void>(givenAway);  // refused: the new file stays the user's own
    fchmod(fd, target.mode);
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
void FlushFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// What keeps the new file from being made beside the target; empty when
// nothing does. Asked as the process itself (its effective user), so that
// root learns of a read-only file system and anyone else of a folder's modes.
std::string FolderProblem(const std::string& folder) {
    const std::string shown = folder.empty() ? "." : folder;
    if (faccessat(AT_FDCWD, shown.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    if (errno == ENOENT) return "its folder " + shown + " does not exist";
    return "its folder " + shown + " cannot be written: " + ErrorText(errno);
}

// The file to replace, or nothing and why not in `error`.
std::optional<ReachedFile> ReplaceableTarget(const std::string& path, LinkRule rule,
                                             std::string& error) {
    std::optional<ReachedFile> target = ReachFile(path, rule, error);
    if (!target) return std::nullopt;
    // A file the user may not write is not replaced either.
    if (target->exists && faccessat(AT_FDCWD, target->path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = ErrorText(errno);
        return std::nullopt;
    }
    return target;
}

// The rename gave the new file a new change time: it is read at its place,
// and only while that is still the file made.
std::optional<FileIdentity> PlacedIdentity(const std::string& path,
                                           const std::optional<FileIdentity>& made) {
    const std::optional<FileIdentity> placed = IdentityAt(path);
    if (!placed || !made || !placed->SameInode(*made)) return std::nullopt;
    return placed;
}

}  // namespace

std::string ReplaceProblem(const std::string& path, LinkRule rule) {
    std::string error;
    const std::optional<ReachedFile> target = ReplaceableTarget(path, rule, error);
    return target ? FolderProblem(SplitPath(target->path).folder) : error;
}

std::string ReplaceFile(const std::string& path, std::string_view bytes, LinkRule rule,
                        std::optional<FileIdentity>* placed) {
    if (placed) placed->reset();
    std::string error;
    const std::optional<ReachedFile> target = ReplaceableTarget(path, rule, error);
    if (!target) return error;
    const FolderAndName place = SplitPath(target->path);
    std::string created;
    const int fd = CreateNewFile(place, created);
    if (fd < 0) return ErrorText(errno);
    const std::optional<FileIdentity> made = IdentityOf(fd);
    TakeOverModeAndOwner(fd, *target);
    int failure = FillNewFile(fd, bytes);
    if (failure == 0 && rename(created.c_str(), target->path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        unlink(created.c_str());
        return ErrorText(failure);
    }
    FlushFolder(place.folder);
    if (placed) *placed = PlacedIdentity(target->path, made);
    return {};
}

}  // namespace platform
