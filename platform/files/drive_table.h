// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Drive letters C..Z stand for directories on mounted file systems: C is the
// user's home directory, D, E, ... the mount points of the other local disk
// file systems in mountinfo order, one per distinct file system.
struct Drive {
    char letter = 0;
    std::string directory;   // the drive's root directory, also its volume name
    std::string fileSystem;  // the Linux type from mountinfo, e.g. "ext4"
};

// True for the disk file systems that stand in for FAT, FAT32 and NTFS
// (whole text, case-sensitive).
bool IsOfferedFileSystem(const std::string& type);

// Those file systems' types, in the order a message lists them.
std::vector<std::string> OfferedFileSystems();

// The drive table from mountinfo's text and the home directory.
std::vector<Drive> ParseDriveTable(const std::string& mountinfo, const std::string& homeDirectory);

// The drive table of the running system.
std::vector<Drive> CurrentDrives();

// The drive of a letter when it is in the table and its directory can be reached.
std::optional<Drive> FindDrive(char letter);

// The drives of the running system's table whose directories can be reached,
// in letter order, from one reading of the mount table.
std::vector<Drive> ExistingDrives();

// statvfs of a directory: total bytes (f_blocks * f_frsize) and the block size (f_bsize).
struct DriveSizes {
    std::uint64_t totalBytes = 0;
    std::uint64_t blockSize = 0;
};
std::optional<DriveSizes> QueryDriveSizes(const std::string& directory);

}  // namespace platform
