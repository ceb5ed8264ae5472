// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Holds a lock that makes one importer's check and append one step, so that
// two machines importing the same record add it once. It is a file of its
// own beside the database: the append locks the database itself.
class ImportLock {
public:
    ImportLock(const std::string& databasePath, mode_t databaseMode);
    ~ImportLock();
    ImportLock(const ImportLock&) = delete;
    ImportLock& operator=(const ImportLock&) = delete;

    const std::string& Error() const { return error_; }

private:
    bool OpenLockFile(const std::string& path, mode_t databaseMode);

    int fd_ = -1;
    std::string error_;
};

// Opens the lock file at `path` in the data folder, making it when it is
// missing with `sharedMode` (less any execute bit) whatever the umask; one
// that is there is opened as the data folder's files are. The descriptor, or
// -1 and why not in `error` ("cannot be created: ...").
int OpenSharedLockFile(const std::string& path, mode_t sharedMode, std::string& error);

}  // namespace platform
