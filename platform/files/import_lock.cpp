// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/import_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "platform/files/file_lock.h"
#include "platform/files/file_reach.h"
#include "platform/text/error_text.h"

namespace platform {

namespace {

// The lock file sits in the data folder, which is anyone's who shares it: it
// is reached without following a link.
constexpr LinkRule kDataFolder = LinkRule::Never;

// Importers on many machines may queue for the lock; each holds it for a
// check and one append.
constexpr std::chrono::seconds kImportPatience{60};

}  // namespace

ImportLock::ImportLock(const std::string& databasePath, mode_t databaseMode) {
    const std::string path = databasePath + ".lock";
    if (!OpenLockFile(path, databaseMode)) return;
    if (!LockWithin(fd_, LockKind::Exclusive, kImportPatience))
        error_ = path + ": cannot be locked: " + ErrorText(errno);
}

ImportLock::~ImportLock() {
    if (fd_ >= 0) close(fd_);
}

bool ImportLock::OpenLockFile(const std::string& path, mode_t databaseMode) {
    std::string error;
    fd_ = OpenSharedLockFile(path, databaseMode, error);
    if (fd_ < 0) error_ = path + ": " + error;
    return fd_ >= 0;
}

int OpenSharedLockFile(const std::string& path, mode_t sharedMode, std::string& error) {
    const std::optional<ReachedPlace> place = ReachPlace(path, kDataFolder, error);
    if (!place) {
        error = "cannot be locked: " + error;
        return -1;
    }
    // The first user makes the lock file, open to everyone the folder's
    // files are open to whatever its umask, so that no other user is locked
    // out.
    OwnedFd made(openat(place->folder.Get(), place->name.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (made.IsOpen()) {
        if (fchmod(made.Get(), sharedMode & 0666) == 0) return made.Release();
        error = "cannot be given its permissions: " + ErrorText(errno);
        return -1;
    }
    if (errno != EEXIST) {
        error = "cannot be created: " + ErrorText(errno);
        return -1;
    }
    int fd = OpenInPlace(*place, O_RDWR, error);
    // Another member of the team may own it: a read-only open locks as well.
    if (fd < 0 && error == ErrorText(EACCES)) fd = OpenInPlace(*place, O_RDONLY, error);
    if (fd < 0) error = "cannot be locked: " + error;
    return fd;
}

}  // namespace platform
