// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_reach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/error_text.h"
#include "platform/translation.h"

namespace platform {
namespace {

// As many links in a row as the kernel itself follows.
constexpr int kMostLinks = 40;

// Whole sentences, so that a translation can word each as its language needs.
struct NotRegularText {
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

// Why the link at a path is not followed; empty when the rule follows it.
std::string RefusedLink(const struct stat& link, LinkRule rule) {
    if (rule == LinkRule::Never)
        return N_("Is a symbolic link in the data folder, where links are never followed");
    if (link.st_uid != geteuid())
        return N_("Is a symbolic link owned by another user, not followed");
    return {};
}

// The text a link holds, or nothing and why not.
std::optional<std::string> LinkText(const std::string& link, std::string& error) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
        error = ErrorText(length < 0 ? errno : ENAMETOOLONG);
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Where a link leads, as the kernel reads it: a relative target from the
// link's own folder. The folders on the way are left for the kernel to
// resolve when the file is opened or renamed, under its own rules.
std::optional<std::string> LinkTarget(const std::string& link, std::string& error) {
    std::optional<std::string> target = LinkText(link, error);
    if (!target || target->empty() || target->front() == '/') return target;
    const std::size_t slash = link.rfind('/');
    if (slash == std::string::npos) return target;
    return link.substr(0, slash + 1) + *target;
}

}  // namespace

std::optional<ReachedFile> ReachFile(const std::string& path, LinkRule rule, std::string& error) {
    ReachedFile reached;
    reached.path = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (lstat(reached.path.c_str(), &status) != 0) {
            if (errno == ENOENT && links == 0) return reached;
            error = errno == ENOENT ? N_("Is a symbolic link to a missing file") : ErrorText(errno);
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            error = RefusedLink(status, rule);
            if (!error.empty()) return std::nullopt;
            const std::optional<std::string> target = LinkTarget(reached.path, error);
            if (!target) return std::nullopt;
            reached.path = *target;
            continue;
        }
        if (!S_ISREG(status.st_mode)) {
            error = NotRegular(status.st_mode, links > 0);
            return std::nullopt;
        }
        reached.exists = true;
        reached.mode = status.st_mode & 07777;
        reached.owner = status.st_uid;
        reached.group = status.st_gid;
        return reached;
    }
    error = ErrorText(ELOOP);
    return std::nullopt;
}

int OpenReachedFile(const std::string& path, LinkRule rule, int flags, std::string& error) {
    const std::optional<ReachedFile> reached = ReachFile(path, rule, error);
    if (!reached) return -1;
    const int fd = open(reached->path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = ErrorText(errno);
        return -1;
    }
    // What was checked by name may have been swapped for a pipe or a device
    // before the open.
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = N_("Is not a regular file");
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace platform
