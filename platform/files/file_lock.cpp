// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace platform {

// Polls with a non-blocking flock until a steady-clock deadline, because flock itself takes no
// timeout.
bool LockWithin(int fd, LockKind kind, std::chrono::milliseconds patience) {
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    constexpr std::chrono::milliseconds kRetry{5};
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (flock(fd, operation) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        // Checked only after a try, so zero patience still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            // The last try may have left EINTR; a timeout always reports EWOULDBLOCK.
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

}  // namespace platform
