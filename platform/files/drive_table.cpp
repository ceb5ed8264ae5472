// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/drive_table.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/files/account_home.h"

namespace platform {

namespace {

// Turns the text of the mount table and the home directory into a table of lettered drives. Each
// line is parsed into a Mount, hidden mounts and types not offered are passed over, and a file
// system gets one letter at most. ParseDriveTable works on its arguments alone; CurrentDrives
// feeds it the running system's data, and FindDrive and ExistingDrives build on that and leave out
// directories that cannot be entered. Nothing is cached, so a letter can move when mounts change
// between two calls.
constexpr std::array<const char*, 14> kOfferedFileSystems = {
    "ext2",     "ext3",   "ext4",     "xfs",  "btrfs", "f2fs", "jfs",
    "reiserfs", "nilfs2", "bcachefs", "vfat", "exfat", "ntfs", "ntfs3"};

struct Mount {
    std::string device;  // "major:minor", the identity of the file system
    std::string mountPoint;
    std::string type;
};

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// mountinfo writes blanks, tabs, line breaks and backslashes in paths as \ooo.
std::string DecodeEscapes(const std::string& field) {
    std::string decoded;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            // For \040 this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

// One line: id, parent, major:minor, root, mount point, options, optional
// fields, "-", type, source, super options.
std::optional<Mount> ParseMountLine(const std::string& line) {
    std::istringstream in(line);
    const std::vector<std::string> fields{std::istream_iterator<std::string>(in),
                                          std::istream_iterator<std::string>()};
    if (fields.size() < 7) return std::nullopt;
    // The number of optional fields varies, so the type is found as the field after the "-". The
    // search starts past the six fixed fields.
    const auto separator = std::find(fields.begin() + 6, fields.end(), "-");
    if (separator == fields.end() || separator + 1 == fields.end()) return std::nullopt;
    return Mount{fields[2], DecodeEscapes(fields[4]), *(separator + 1)};
}

std::vector<Mount> ParseMounts(const std::string& mountinfo) {
    std::vector<Mount> mounts;
    std::istringstream in(mountinfo);
    for (std::string line; std::getline(in, line);)
        if (auto mount = ParseMountLine(line)) mounts.push_back(std::move(*mount));
    return mounts;
}

// A later mount on the same mount point hides the earlier one.
bool IsHidden(const std::vector<Mount>& mounts, std::size_t index) {
    for (std::size_t later = index + 1; later < mounts.size(); ++later)
        if (mounts[later].mountPoint == mounts[index].mountPoint) return true;
    return false;
}

// Matches whole path components: /home holds /home and /home/x but not /homework, where no slash
// follows the prefix. The root is handled apart because its own slash is already the separator.
bool Holds(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// The visible mount with the deepest mount point above the path.
const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& path) {
    const Mount* holder = nullptr;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        if (IsHidden(mounts, i) || !Holds(mounts[i].mountPoint, path)) continue;
        // Mount points that hold the same path are prefixes of one another, so the longest is the
        // deepest.
        if (!holder || mounts[i].mountPoint.size() > holder->mountPoint.size()) holder = &mounts[i];
    }
    return holder;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// HOME counts only as an absolute path; unset, empty or relative, it gives way to the password
// database.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // The hard-disk worker asks from its own thread.
    return AccountHomeDirectory();
}

// The canonical path, so that a home reached through a symbolic link is found
// on the file system that really holds it.
std::string Resolved(const std::string& path) {
    // realpath allocates the result when given a null buffer, hence the free. On failure the path
    // is used unresolved, so an empty one stays empty.
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved(real);
        std::free(real);
        return resolved;
    }
    return path;
}

std::string ReadMountinfo() {
    std::ifstream in("/proc/self/mountinfo");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// X_OK on a directory asks for the right to enter it, not to list it.
bool IsReachable(const Drive& drive) { return access(drive.directory.c_str(), X_OK) == 0; }

}  // namespace

bool IsOfferedFileSystem(const std::string& type) {
    return std::find(kOfferedFileSystems.begin(), kOfferedFileSystems.end(), type) !=
           kOfferedFileSystems.end();
}

std::vector<std::string> OfferedFileSystems() {
    return {kOfferedFileSystems.begin(), kOfferedFileSystems.end()};
}

std::vector<Drive> ParseDriveTable(const std::string& mountinfo, const std::string& homeDirectory) {
    const std::vector<Mount> mounts = ParseMounts(mountinfo);
    std::vector<Drive> drives;
    std::set<std::string> letteredDevices;
    if (!homeDirectory.empty()) {
        const Mount* home = MountHolding(mounts, WithoutTrailingSlashes(homeDirectory));
        // C is listed whatever its file system's type, with an empty type when no mount holds it.
        drives.push_back(Drive{'C', homeDirectory, home ? home->type : std::string()});
        if (home) letteredDevices.insert(home->device);
    }
    char next = 'D';
    // The letters end at Z, so at most 23 file systems follow C; later ones are left out.
    for (std::size_t i = 0; i < mounts.size() && next <= 'Z'; ++i) {
        const Mount& mount = mounts[i];
        if (!IsOfferedFileSystem(mount.type) || IsHidden(mounts, i)) continue;
        // The first visible mount of a device wins, and further ones, such as bind mounts, get no
        // letter. The hidden check comes first so that a covered mount does not use up its device.
        if (!letteredDevices.insert(mount.device).second) continue;
        drives.push_back(Drive{next++, mount.mountPoint, mount.type});
    }
    return drives;
}

std::vector<Drive> CurrentDrives() {
    return ParseDriveTable(ReadMountinfo(), Resolved(HomeDirectory()));
}

std::optional<Drive> FindDrive(char letter) {
    for (Drive& drive : CurrentDrives())
        if (drive.letter == letter) return IsReachable(drive) ? std::optional(drive) : std::nullopt;
    return std::nullopt;
}

// Filters after the letters are given, so an unreachable D leaves a gap and E keeps its letter.
std::vector<Drive> ExistingDrives() {
    std::vector<Drive> drives = CurrentDrives();
    drives.erase(std::remove_if(drives.begin(), drives.end(),
                                [](const Drive& drive) { return !IsReachable(drive); }),
                 drives.end());
    return drives;
}

std::optional<DriveSizes> QueryDriveSizes(const std::string& directory) {
    struct statvfs info {};
    if (statvfs(directory.c_str(), &info) != 0) return std::nullopt;
    // f_blocks counts units of f_frsize, not of f_bsize. It is widened before the product so that
    // this cannot overflow a narrower type.
    return DriveSizes{static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize,
                      static_cast<std::uint64_t>(info.f_bsize)};
}

}  // namespace platform
