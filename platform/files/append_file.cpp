// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/append_hook.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_writing.h"
#include "platform/text/error_text.h"

namespace platform {
namespace {

// An open file that closes itself.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

bool EndsWithLineFeed(int fd, off_t size) {
    char last = 0;
    return size > 0 && pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

void CutBackTo(int fd, off_t size) {
    while (ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

// The errno of the first failure while the lock is held, or 0.
int AppendLocked(int fd, std::string_view separator, std::string_view bytes) {
    // The length only counts once the lock is held: another appender may
    // have added to it while this one waited.
    struct stat status {};
    if (fstat(fd, &status) != 0) return errno;
    const off_t before = status.st_size;
    RunAppendMeasuredHook();
    const bool written = (EndsWithLineFeed(fd, before) || WriteAll(fd, separator)) &&
                         WriteAll(fd, bytes) && fsync(fd) == 0;
    if (written) return 0;
    const int error = errno;
    CutBackTo(fd, before);
    return error;
}

}  // namespace

std::string AppendToFile(const std::string& path, std::string_view separator,
                         std::string_view bytes, LinkRule rule) {
    std::string error;
    // Read access too, for the last byte and because a network file system's
    // exclusive lock wants the file writable.
    const OpenFile file(OpenReachedFile(path, rule, O_RDWR | O_APPEND | O_CREAT, error));
    if (file.Fd() < 0) return error;
    if (!LockWithin(file.Fd(), LockKind::Exclusive)) return ErrorText(errno);
    const int failure = AppendLocked(file.Fd(), separator, bytes);
    return failure == 0 ? std::string() : ErrorText(failure);
}

}  // namespace platform
