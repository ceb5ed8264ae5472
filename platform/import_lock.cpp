// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/import_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/error_text.h"
#include "platform/file_lock.h"
#include "platform/file_reach.h"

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

// The first importer makes the lock file, open to everyone the database
// is open to whatever its umask, so that no other user is locked out.
bool ImportLock::OpenLockFile(const std::string& path, mode_t databaseMode) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        fchmod(fd_, databaseMode & 0666);
        return true;
    }
    if (errno != EEXIST) {
        error_ = path + ": cannot be created: " + ErrorText(errno);
        return false;
    }
    std::string error;
    fd_ = OpenReachedFile(path, kDataFolder, O_RDWR, error);
    // Another member of the team may own it: a read-only open locks as well.
    if (fd_ < 0 && error == ErrorText(EACCES))
        fd_ = OpenReachedFile(path, kDataFolder, O_RDONLY, error);
    if (fd_ < 0) error_ = path + ": cannot be locked: " + error;
    return fd_ >= 0;
}

}  // namespace platform
