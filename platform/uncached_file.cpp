#include "platform/uncached_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/drive_table.h"

namespace platform {
namespace {

constexpr int kUncached = O_DIRECT | O_CLOEXEC | O_NOFOLLOW;

// Nobody else may use the file while we hold it: a second opener, even a
// second test, is refused rather than made to wait.
bool HoldExclusively(int fd) {
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// A file system that refuses O_DIRECT still creates the file before the open
// fails. Remove that empty file, but only when nobody holds it: it may be
// another opener's.
void RemoveEmptyLeftover(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat status {};
    if (HoldExclusively(fd) && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size == 0)
        unlink(path.c_str());
    close(fd);
}

FileHandle OpenHeld(const std::string& path, int flags, mode_t mode) {
    const int fd = open(path.c_str(), flags | kUncached, mode);
    if (fd < 0) {
        if (errno == EINVAL && (flags & O_CREAT)) RemoveEmptyLeftover(path);
        return kNoFile;
    }
    if (!HoldExclusively(fd)) {
        close(fd);
        return kNoFile;
    }
    return fd;
}

class PosixUncachedFiles final : public UncachedFiles {
public:
    FileHandle CreateForWrite(const std::string& path) override {
        // Not O_TRUNC: the file is emptied only once we hold it.
        const FileHandle fd = OpenHeld(path, O_WRONLY | O_CREAT, 0600);
        if (fd != kNoFile && ftruncate(fd, 0) != 0) {
            close(fd);
            return kNoFile;
        }
        return fd;
    }

    FileHandle OpenForRead(const std::string& path) override { return OpenHeld(path, O_RDONLY, 0); }

    std::size_t Write(FileHandle file, const void* data, std::size_t size) override {
        ssize_t moved;
        do moved = write(file, data, size);
        while (moved < 0 && errno == EINTR);
        return moved < 0 ? 0 : static_cast<std::size_t>(moved);
    }

    std::size_t Read(FileHandle file, void* data, std::size_t size) override {
        ssize_t moved;
        do moved = read(file, data, size);
        while (moved < 0 && errno == EINTR);
        return moved < 0 ? 0 : static_cast<std::size_t>(moved);
    }

    void Close(FileHandle file) override { close(file); }

    void Remove(const std::string& path) override { unlink(path.c_str()); }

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
