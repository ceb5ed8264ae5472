// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/append_hook.h"
#include "platform/error_text.h"
#include "platform/file_lock.h"
#include "platform/file_writing.h"
#include "platform/translation.h"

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

// Opens the resolved target without following a link that appeared since
// and without waiting on a pipe; read access too, for the last byte and
// because a network file system's exclusive lock wants the file writable.
int OpenTarget(const WriteTarget& target) {
    const int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    return open(target.path.c_str(), target.exists ? flags : flags | O_CREAT, 0666);
}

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
                         std::string_view bytes) {
    std::string error;
    const std::optional<WriteTarget> target = ResolveWriteTarget(path, error);
    if (!target) return error;
    const OpenFile file(OpenTarget(*target));
    if (file.Fd() < 0) return ErrorText(errno);
    struct stat status {};
    if (fstat(file.Fd(), &status) != 0) return ErrorText(errno);
    // What was checked by name may have been swapped for a pipe or device
    // before the open: only a regular file is written.
    if (!S_ISREG(status.st_mode)) return N_("Is not a regular file");
    if (!LockWithin(file.Fd(), LockKind::Exclusive)) return ErrorText(errno);
    const int failure = AppendLocked(file.Fd(), separator, bytes);
    return failure == 0 ? std::string() : ErrorText(failure);
}

}  // namespace platform
