// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The block devices under a folder, from the file system's device down
// through device-mapper and partitions to the disk.
struct DiskConditions {
    std::string device;      // the file system's block device, e.g. "nvme0n1p2" or "dm-0"
    std::string disk;        // the whole disk at the bottom, e.g. "nvme0n1"
    std::string diskFolder;  // the disk's folder in /sys, resolved
    std::string model;
    std::optional<bool> rotational;
    std::string virtualKind;          // "virtio", "Xen", "VMware", ...; empty for a real disk
    std::vector<std::string> layers;  // from the top: "dm-crypt", "LVM", "device-mapper", "RAID"
};

// Counters read just before and just after a run.
struct DiskCounters {
    std::uint64_t readBytes = 0;  // by the whole disk, from its stat
    std::uint64_t writtenBytes = 0;
    std::uint64_t ownReadBytes = 0;  // by this process, from /proc/self/io
    std::uint64_t ownWrittenBytes = 0;
    std::optional<std::uint64_t> freeBytes;  // of the folder's file system, for unprivileged users
};

// The device a folder's file system is on; none when it cannot be looked up.
std::optional<dev_t> DeviceOfFolder(const std::string& folder);

// The devices under major:minor; none when /sys does not know it (a network
// or memory file system).
std::optional<DiskConditions> ReadDiskConditions(unsigned major, unsigned minor,
                                                 const std::string& root = "/");

// The folder is only for the free space; the disk's stat is under disk.diskFolder.
DiskCounters ReadDiskCounters(const DiskConditions& disk, const std::string& folder,
                              const std::string& root = "/");

}  // namespace platform
