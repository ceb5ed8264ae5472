// SPDX-License-Identifier: GPL-3.0-or-later
#include "faults/scratch_mounts.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace faults {

namespace {

// Makes file-system faults by running shell commands such as mkfs.ext4 and mount, and hands each
// one out as an object whose destructor undoes it. The first command that fails puts its output in
// whyNot and turns the maker's answer into null. A partition's image and mount point share one
// fresh folder beside the executable, so unmounting comes before removal. Without root, a
// read-only folder loses its write bits instead of being mounted over.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    // Inside single quotes only another single quote is special to the shell, so each one closes
    // the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command; false with its output and exit status in whyNot when it fails.
bool Run(const std::string& command, std::string& whyNot) {
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        whyNot = "cannot run: " + command;
        return false;
    }
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    // This is a wait status, not an exit code: exit code 32 arrives as 8192, which WEXITSTATUS
    // turns back into 32.
    const int status = pclose(pipe);
    if (status == 0) return true;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    whyNot = "'" + command + "' failed (status " +
             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status) + "): " + output;
    return false;
}

bool RunQuietly(const std::string& command) {
    std::string ignored;
    return Run(command, ignored);
}

}  // namespace

fs::path BuildTreeFolder() {
    char self[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return fs::current_path();
    return fs::path(self).parent_path();
}

fs::path FreshFolder(const std::string& prefix) {
    std::string pattern = (BuildTreeFolder() / (prefix + "_XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, which then
    // holds the answer.
    if (mkdtemp(pattern.data()) == nullptr) return fs::path();
    return pattern;
}

void RemoveTree(const fs::path& folder) {
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

bool CanCreateFileIn(const fs::path& folder) {
    const fs::path probe = folder / "probe.tmp";
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (file < 0) return false;
    close(file);
    unlink(probe.c_str());
    return true;
}

std::unique_ptr<LoopPartition> LoopPartition::Make(int megabytes, std::string& whyNot) {
    if (geteuid() != 0) {
        whyNot = "mounting a loop device needs root";
        return nullptr;
    }
    const fs::path folder = FreshFolder("loop_partition");
    if (folder.empty()) {
        whyNot = "cannot make a folder in " + BuildTreeFolder().string();
        return nullptr;
    }
    const fs::path image = folder / "partition.img";
    const fs::path root = folder / "root";
    fs::create_directory(root);
    // 4 KiB blocks, as large disks have, and no blocks reserved for root:
    // the tests run as root and must see the partition as full as a user would.
    if (!Run("truncate -s " + std::to_string(megabytes) + "M " + Quoted(image), whyNot) ||
        !Run("mkfs.ext4 -q -F -b 4096 -m 0 " + Quoted(image), whyNot) ||
        !Run("mount -o loop " + Quoted(image) + " " + Quoted(root), whyNot)) {
        RemoveTree(folder);
        return nullptr;
    }
    return std::unique_ptr<LoopPartition>(new LoopPartition(image, root));
}

LoopPartition::~LoopPartition() {
    // A lazy unmount when a file is still open: the test must not leave a mount behind.
    if (!RunQuietly("umount " + Quoted(root_))) RunQuietly("umount -l " + Quoted(root_));
    // Only after the unmount, or the removal would descend into the mounted file system.
    RemoveTree(image_.parent_path());
}

bool LoopPartition::MakeReadOnly(std::string& whyNot) {
    return Run("mount -o remount,ro " + Quoted(root_), whyNot);
}

void LoopPartition::FillUp() {
    const int file = open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0) return;
    const std::vector<char> block(1 << 16, 'x');
    // Each size is written until a write fails or comes up short, then halved, from 65536 down to
    // 1, so that the last small gaps are filled too.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (write(file, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    fsync(file);
    close(file);
    sync();
}

void LoopPartition::LeaveFree(std::uint64_t bytes) {
    FillUp();
    const fs::path filler = root_ / "filler";
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(filler, ignored);
    // The comparison keeps the unsigned subtraction from wrapping; a request as large as the
    // filler empties it. Whole blocks are freed: cutting 5000 bytes from 40960 leaves 35960, which
    // still takes 9 of the 10 blocks, so 4096 bytes come free.
    fs::resize_file(filler, size > bytes ? size - bytes : 0, ignored);
    sync();
}

std::unique_ptr<ReadOnlyFolder> ReadOnlyFolder::Make(const fs::path& folder, std::string& whyNot) {
    bool mounted = false;
    if (geteuid() == 0) {
        if (!Run("mount --bind " + Quoted(folder) + " " + Quoted(folder), whyNot)) return nullptr;
        mounted = true;
        // The bind flag limits read-only to this mount point; the file system beneath stays
        // writable.
        if (!Run("mount -o remount,bind,ro " + Quoted(folder), whyNot)) {
            // Run quietly so that whyNot keeps the reason the remount failed.
            RunQuietly("umount " + Quoted(folder));
            return nullptr;
        }
    } else {
        const fs::perms writable =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            fs::permissions(entry.path(), writable, fs::perm_options::remove);
        fs::permissions(folder, writable, fs::perm_options::remove);
    }
    // Owned before the probe, so that the null return below also undoes the mount or the mode
    // change.
    std::unique_ptr<ReadOnlyFolder> made(new ReadOnlyFolder(folder, mounted));
    if (CanCreateFileIn(folder)) {
        whyNot = folder.string() + " stays writable (a capability that overrides modes?)";
        return nullptr;
    }
    return made;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_) {
        if (!RunQuietly("umount " + Quoted(folder_))) RunQuietly("umount -l " + Quoted(folder_));
    } else {
        std::error_code ignored;
        // Deleting entries needs write permission on the folder, not on the files, so only the
        // folder gets its bits back.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

}  // namespace faults
