// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders/user_data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

constexpr const char* kDatabaseSuffix = ".kvr";

bool IsDatabaseName(const std::string& name) {
    const std::string suffix = kDatabaseSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool WriteAll(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

bool CopyContents(int from, int to) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(n))) return false;
    }
}

// O_EXCL makes the create fail on any existing name, a dangling link included,
// so nothing of the user's is ever overwritten. The source is opened without
// waiting, so that a pipe in its place cannot hold up the start.
void CopyIfMissing(const std::string& from, const std::string& to) {
    const int source = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0) return;
    struct stat status {};
    if (fstat(source, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(source);
        return;
    }
    const int target = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (target >= 0) {
        const bool copied = CopyContents(source, target);
        if (close(target) != 0 || !copied) unlink(to.c_str());
    }
    close(source);
}

}  // namespace

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakePrivateFolder(const std::string& folder) {
    if (folder.empty() || IsFolder(folder)) return !folder.empty();
    const auto slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakePrivateFolder(folder.substr(0, slash)))
        return false;
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    if (IsFolder(folder)) return true;
    // Something else has the name: what the folder below it cannot be made in.
    errno = ENOTDIR;
    return false;
}

void CopyMissingDatabases(const std::string& shippedFolder, const std::string& targetFolder) {
    DIR* shipped = opendir(shippedFolder.c_str());
    if (shipped == nullptr) return;
    while (const dirent* entry = readdir(shipped)) {
        const std::string name = entry->d_name;
        if (IsDatabaseName(name))
            CopyIfMissing(shippedFolder + "/" + name, targetFolder + "/" + name);
    }
    closedir(shipped);
}

}  // namespace platform
