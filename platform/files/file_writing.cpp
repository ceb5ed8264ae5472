// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/file_writing.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

// Writes from the front of the view, which shrinks by what each call took.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t moved = write(fd, bytes.data(), bytes.size());
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return false;
        if (moved == 0) {
            // A zero return sets no errno, yet callers read errno after a failure.
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(moved));
    }
    return true;
}

}  // namespace platform
