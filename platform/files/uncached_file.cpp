// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/uncached_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/drive_table.h"

namespace platform {
namespace {

// O_EXCL: whatever already has the name, a hard link, another user's file or
// a named pipe, is never opened, so it can be neither changed nor waited for.
constexpr int kCreateFlags = O_RDWR | O_CREAT | O_EXCL | O_DIRECT | O_CLOEXEC | O_NOFOLLOW;

// Nobody else may use the file while we hold it: a second opener, even a
// second test, is refused rather than made to wait.
bool HoldExclusively(int fd) {
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path still names the open file: nothing has been renamed over it.
bool PathNames(const std::string& path, int fd) {
    struct stat atPath {
    }, open{};
    return lstat(path.c_str(), &atPath) == 0 && fstat(fd, &open) == 0 && SameFile(atPath, open);
}

// A file system that refuses O_DIRECT still creates the file before the open
// fails. The name was free a moment ago, so the empty file is ours; remove it
// unless somebody has taken it meanwhile.
void RemoveEmptyLeftover(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat status {};
    if (HoldExclusively(fd) && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size == 0 && PathNames(path, fd))
        unlink(path.c_str());
    close(fd);
}

class PosixUncachedFiles final : public UncachedFiles {
public:
    FileHandle Create(const std::string& path, int& error) override {
        const int fd = open(path.c_str(), kCreateFlags, 0600);
        if (fd < 0) {
            error = errno;
            if (error == EINVAL) {
                RemoveEmptyLeftover(path);
                error = EOPNOTSUPP;  // the file system cannot bypass its cache
            }
            return kNoFile;
        }
        if (!HoldExclusively(fd)) {
            error = EWOULDBLOCK;
            Remove(fd, path);
            close(fd);
            return kNoFile;
        }
        return fd;
    }

    bool Rewind(FileHandle file, int& error) override {
        if (lseek(file, 0, SEEK_SET) == 0) return true;
        error = errno;
        return false;
    }

    std::size_t Write(FileHandle file, const void* data, std::size_t size, int& error) override {
        ssize_t moved;
        do moved = write(file, data, size);
        while (moved < 0 && errno == EINTR);
        if (moved >= 0) return static_cast<std::size_t>(moved);
        error = errno;
        return 0;
    }

    std::size_t Read(FileHandle file, void* data, std::size_t size) override {
        ssize_t moved;
        do moved = read(file, data, size);
        while (moved < 0 && errno == EINTR);
        return moved < 0 ? 0 : static_cast<std::size_t>(moved);
    }

    void Remove(FileHandle file, const std::string& path) override {
        if (PathNames(path, file)) unlink(path.c_str());
    }

    void Close(FileHandle file) override { close(file); }

    std::uint64_t ClusterSize(const std::string& directory) override {
        const auto sizes = QueryDriveSizes(directory);
        return sizes ? sizes->blockSize : 0;
    }
};

}  // namespace

UncachedFiles& SystemUncachedFiles() {
    static PosixUncachedFiles files;
    return files;
}

}  // namespace platform
