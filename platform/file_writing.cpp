// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_writing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/error_text.h"
#include "platform/translation.h"

namespace platform {
namespace {

// Whole sentences, so that a translation can word each as its language needs.
struct NotRegularText {
    // One of the S_IF file type values, compared with the mode after masking by S_IFMT.
    mode_t type;
    const char* plain;
    const char* throughLink;
};

constexpr NotRegularText kNotRegularTexts[] = {
    {S_IFDIR, N_("Is a folder, not a regular file"),
     N_("Is a symbolic link to a folder, not to a regular file")},
    {S_IFIFO, N_("Is a named pipe, not a regular file"),
     N_("Is a symbolic link to a named pipe, not to a regular file")},
    {S_IFCHR, N_("Is a device, not a regular file"),
     N_("Is a symbolic link to a device, not to a regular file")},
    {S_IFBLK, N_("Is a device, not a regular file"),
     N_("Is a symbolic link to a device, not to a regular file")},
    {S_IFSOCK, N_("Is a socket, not a regular file"),
     N_("Is a symbolic link to a socket, not to a regular file")},
};

// The window looks the reason up in the catalog where it shows it; the
// command line prints it as it is.
std::string NotRegular(mode_t mode, bool throughLink) {
    for (const NotRegularText& text : kNotRegularTexts)
        if ((mode & S_IFMT) == text.type) return throughLink ? text.throughLink : text.plain;
    return throughLink ? N_("Is a symbolic link to something else, not to a regular file")
                       : N_("Is something else, not a regular file");
}

// The path with every link resolved, or nothing and why not.
std::optional<std::string> RealPath(const std::string& path, std::string& error) {
    // realpath allocates the buffer with malloc, so it is released with free, on either return.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real) return std::string(real.get());
    // The caller has already seen a link at the path, so ENOENT here means that something it leads
    // to is missing.
    error = errno == ENOENT ? N_("Is a symbolic link to a missing file") : ErrorText(errno);
    return std::nullopt;
}

}  // namespace

// On success `error` is left untouched, so the caller must go by the returned value and not by the
// text.
std::optional<WriteTarget> ResolveWriteTarget(const std::string& path, std::string& error) {
    WriteTarget target;
    target.path = path;
    struct stat status {};
    // lstat describes a link itself instead of following it, which is how the link is noticed at
    // all.
    if (lstat(path.c_str(), &status) != 0) {
        // A missing path is a valid target for a new file: `exists` stays false, and mode, owner
        // and group stay 0 without meaning.
        if (errno == ENOENT) return target;
        error = ErrorText(errno);
        return std::nullopt;
    }
    const bool link = S_ISLNK(status.st_mode);
    if (link) {
        const std::optional<std::string> real = RealPath(path, error);
        if (!real) return std::nullopt;
        target.path = *real;
        // Overwrites the link's own status, so that the type check and the mode, owner and group
        // below describe the file it leads to.
        if (stat(target.path.c_str(), &status) != 0) {
            error = ErrorText(errno);
            return std::nullopt;
        }
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotRegular(status.st_mode, link);
        return std::nullopt;
    }
    target.exists = true;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return target;
}

// Empty input succeeds without a call to write. After a failure, part of the bytes may already be
// in the file.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t moved = write(fd, bytes.data(), bytes.size());
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return false;
        // Without this case, a write that takes nothing would repeat forever; it sets no errno
        // itself, so one is supplied.
        if (moved == 0) {
            errno = EIO;
            return false;
        }
        // After 4 of 10 bytes were taken, the next round offers the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(moved));
    }
    return true;
}

}  // namespace platform
