// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/disk_conditions.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>

#include "platform/system/sysfs_text.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Far deeper than any real stack of layers: a looped fixture must end.
constexpr int kDeepestStack = 8;
constexpr std::uint64_t kSectorBytes = 512;  // the unit of a block device's stat, whatever its own

// canonical follows the links and fails on a path that does not exist; the callers see that
// failure as empty text.
std::string Resolved(const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    return error ? std::string() : resolved.string();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The prefix of a device-mapper uuid tells who made the device; an empty or unfamiliar uuid falls
// through to the general name.
std::string LayerOf(const std::string& uuid) {
    if (uuid.rfind("CRYPT-", 0) == 0) return "dm-crypt";
    if (uuid.rfind("LVM-", 0) == 0) return "LVM";
    return "device-mapper";
}

// The first device a layer stands on; several (a striped volume) are rare enough to ignore.
std::string FirstSlave(const std::string& folder) {
    std::error_code error;
    // When the folder cannot be opened the loop has nothing to visit, and the empty result ends
    // the walk in ReadDiskConditions.
    for (const auto& entry : fs::directory_iterator(folder + "/slaves", error))
        return Resolved(entry.path());
    return {};
}

struct VirtualSign {
    const char* text;  // found in the disk's resolved folder, vendor or model
    const char* kind;
};

constexpr VirtualSign kFolderSigns[] = {{"/virtio", "virtio"}, {"/vbd-", "Xen"}, {"/xen", "Xen"}};
constexpr VirtualSign kVendorSigns[] = {{"VMware", "VMware"},
                                        {"QEMU", "QEMU"},
                                        {"VBOX", "VirtualBox"},
                                        {"Msft", "Hyper-V"},
                                        {"Xen", "Xen"}};

// The folder is searched first and anywhere in its path, while vendor and model must match from
// their start. A disk under "/virtio3/" is therefore "virtio" even when its vendor reads "QEMU".
std::string VirtualKind(const std::string& folder, const std::string& vendor,
                        const std::string& model) {
    for (const VirtualSign& sign : kFolderSigns)
        if (folder.find(sign.text) != std::string::npos) return sign.kind;
    for (const VirtualSign& sign : kVendorSigns)
        if (vendor.rfind(sign.text, 0) == 0 || model.rfind(sign.text, 0) == 0) return sign.kind;
    return {};
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // Text of blanks alone has no first character to keep, so it is caught before substr would
    // throw on npos.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void DescribeDisk(const std::string& folder, DiskConditions& conditions) {
    conditions.diskFolder = folder;
    conditions.disk = fs::path(folder).filename().string();
    conditions.model = Trimmed(ReadSmallFile(folder + "/device/model").value_or(""));
    // Without the file the field stays unset, which keeps "unknown" apart from "not rotational".
    if (const auto rotational = ReadNumberFile(folder + "/queue/rotational"))
        conditions.rotational = *rotational != 0;
    const std::string vendor = Trimmed(ReadSmallFile(folder + "/device/vendor").value_or(""));
    conditions.virtualKind = VirtualKind(folder, vendor, conditions.model);
}

}  // namespace

std::optional<dev_t> DeviceOfFolder(const std::string& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return std::nullopt;
    return status.st_dev;
}

// Walks down one device per round until a folder is neither a partition, a device-mapper device
// nor a RAID. For dm-0 with a "CRYPT-" uuid on nvme0n1p2, the first round adds "dm-crypt" and
// moves to the partition, the second moves to nvme0n1, and the third describes that disk.
std::optional<DiskConditions> ReadDiskConditions(unsigned major, unsigned minor,
                                                 const std::string& root) {
    const std::string link =
        UnderRoot(root, "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor));
    std::string folder = Resolved(link);
    if (folder.empty()) return std::nullopt;
    DiskConditions conditions;
    conditions.device = fs::path(folder).filename().string();
    for (int depth = 0; depth < kDeepestStack && !folder.empty(); ++depth) {
        if (Exists(folder + "/partition")) {
            // In sysfs a partition's folder lies inside its disk's folder, so the parent is the
            // disk; this step adds no layer.
            folder = fs::path(folder).parent_path().string();
        } else if (Exists(folder + "/dm/uuid")) {
            conditions.layers.push_back(LayerOf(ReadSmallFile(folder + "/dm/uuid").value_or("")));
            folder = FirstSlave(folder);
        } else if (Exists(folder + "/md")) {
            conditions.layers.push_back("RAID");
            folder = FirstSlave(folder);
        } else {
            DescribeDisk(folder, conditions);
            return conditions;
        }
    }
    // Reached when a layer names no slave or the depth runs out. The device and the layers found
    // so far are kept, but diskFolder stays empty, so ReadDiskCounters leaves the disk's byte
    // counts at zero.
    return conditions;
}

DiskCounters ReadDiskCounters(const DiskConditions& disk, const std::string& folder,
                              const std::string& root) {
    DiskCounters counters;
    // Columns: reads, reads merged, sectors read, ms reading, writes, merged, sectors written, ...
    if (!disk.diskFolder.empty()) {
        const std::vector<std::string> stat =
            FieldsOf(ReadSmallFile(disk.diskFolder + "/stat").value_or(""));
        // Index 6 is the last one used, so seven columns must be there. A third column of 8
        // sectors gives 8 * 512 = 4096 bytes read.
        if (stat.size() >= 7) {
            counters.readBytes = DecimalOf(stat[2]).value_or(0) * kSectorBytes;
            counters.writtenBytes = DecimalOf(stat[6]).value_or(0) * kSectorBytes;
        }
    }
    // Not every kernel counts uncached reads in read_bytes; the bytes the
    // process's calls moved (rchar, wchar) cover them, and whatever else they
    // hold only makes the other programs' share smaller.
    const std::vector<std::string> io =
        FieldsOf(ReadSmallFile(UnderRoot(root, "/proc/self/io")).value_or(""));
    // The file's fields alternate between name and value, so the value is the field after the
    // name. The loop stops one short of the end to keep i + 1 in range, and a name that is not
    // found counts as 0.
    const auto field = [&io](const char* name) {
        for (std::size_t i = 0; i + 1 < io.size(); ++i)
            if (io[i] == name) return DecimalOf(io[i + 1]).value_or(0);
        return std::uint64_t{0};
    };
    counters.ownReadBytes = std::max(field("read_bytes:"), field("rchar:"));
    counters.ownWrittenBytes = std::max(field("write_bytes:"), field("wchar:"));
    struct statvfs space {};
    // f_bavail is counted in units of f_frsize, not f_bsize. It is widened to 64 bits before the
    // multiplication so that a large disk cannot overflow a narrower type; if the call fails,
    // freeBytes stays unset.
    if (!folder.empty() && statvfs(folder.c_str(), &space) == 0)
        counters.freeBytes = std::uint64_t{space.f_bavail} * space.f_frsize;
    return counters;
}

}  // namespace platform
