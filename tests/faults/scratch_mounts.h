// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

// Real file-system faults for the tests: a small partition that can fill up
// or be made read-only, and folders that cannot be written. Each maker answers
// null and says why when this system cannot give it (not root, no loop
// devices, no mount), and the test then skips with that reason.
namespace faults {

namespace fs = std::filesystem;

// A folder in the build tree, beside the test program: /tmp may be a memory
// file system, unlike the disks the program writes on.
fs::path BuildTreeFolder();

// A fresh, empty folder under BuildTreeFolder(); removed by RemoveTree.
fs::path FreshFolder(const std::string& prefix);
void RemoveTree(const fs::path& folder);

// A small ext4 file system in an image file, mounted through a loop device
// on a folder of its own; unmounted and removed on destruction.
class LoopPartition {
public:
    static std::unique_ptr<LoopPartition> Make(int megabytes, std::string& whyNot);
    ~LoopPartition();
    LoopPartition(const LoopPartition&) = delete;
    LoopPartition& operator=(const LoopPartition&) = delete;

    const fs::path& Root() const { return root_; }
    // Remounts the partition read-only; false (and why) when refused.
    bool MakeReadOnly(std::string& whyNot);
    // Fills the free space with one file, until the file system refuses more.
    void FillUp();
    // Fills it up but for about `bytes`, freed from the end of that file.
    void LeaveFree(std::uint64_t bytes);

private:
    LoopPartition(fs::path image, fs::path root)
        : image_(std::move(image)), root_(std::move(root)) {}
    fs::path image_;
    fs::path root_;
};

// A folder this process cannot write in, nor the files already in it: their
// write bits removed for an ordinary user; root ignores modes, so for root a
// read-only bind mount of the folder onto itself. Its files stay readable.
class ReadOnlyFolder {
public:
    static std::unique_ptr<ReadOnlyFolder> Make(const fs::path& folder, std::string& whyNot);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    ReadOnlyFolder(fs::path folder, bool mounted) : folder_(std::move(folder)), mounted_(mounted) {}
    fs::path folder_;
    bool mounted_;
};

// Whether a file can be created in the folder, tried for real.
bool CanCreateFileIn(const fs::path& folder);

}  // namespace faults
