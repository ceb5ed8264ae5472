// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/drive_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixture_tree.h"

namespace {

// Checks how mounted disk file systems get drive letters, with C kept for the home directory.
// Recorded mount tables are read from the fixtures, parsed together with a home path and flattened
// to one line of text for comparison. Further tests feed the parser a generated table, or ask the
// running system after pointing HOME elsewhere.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KELVO_FIXTURES) + "/mountinfo/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each drive as letter=directory[file system] and a space, so one comparison covers letters,
// order, folders and types. The space follows the last drive too, which is why the expected texts
// end in one.
std::string Describe(const std::vector<platform::Drive>& drives) {
    std::string text;
    for (const platform::Drive& drive : drives)
        text +=
            std::string(1, drive.letter) + "=" + drive.directory + "[" + drive.fileSystem + "] ";
    return text;
}

struct TableCase {
    const char* fixture;
    const char* home;
    const char* drives;
};

class DriveTableTest : public testing::TestWithParam<TableCase> {};

// C takes the file system of the mount that holds the home directory, whatever its type: a home on
// nfs4 or overlay still gets C. That mount's device then gets no second letter, so with /home/ann
// the /home mount is missing from the list, and with /root the / mount is. Mount points match by
// whole path components: /homework/ann belongs to /, not to /home.
TEST_P(DriveTableTest, LettersFollowTheMountsOfLocalDiskFileSystems) {
    EXPECT_EQ(Describe(platform::ParseDriveTable(Fixture(GetParam().fixture), GetParam().home)),
              GetParam().drives);
}

// Pseudo, memory, overlay, network and optical file systems get no letter, nor
// does a second mount (bind mount) of a device that has one, nor the device of C.
INSTANTIATE_TEST_SUITE_P(
    Mounts, DriveTableTest,
    testing::Values(
        TableCase{"desktop.txt", "/home/ann",
                  "C=/home/ann[ext4] D=/[ext4] E=/media/ann/USB STICK[vfat] F=/data[xfs] "},
        TableCase{"desktop.txt", "/root",
                  "C=/root[ext4] D=/home[ext4] E=/media/ann/USB STICK[vfat] F=/data[xfs] "},
        TableCase{"desktop.txt", "/home/",
                  "C=/home/[ext4] D=/[ext4] E=/media/ann/USB STICK[vfat] "
                  "F=/data[xfs] "},
        TableCase{"desktop.txt", "/homework/ann",
                  "C=/homework/ann[ext4] D=/home[ext4] E=/media/ann/USB STICK[vfat] F=/data[xfs] "},
        TableCase{"desktop.txt", "/media/ann/USB STICK/work",
                  "C=/media/ann/USB STICK/work[vfat] D=/[ext4] E=/home[ext4] F=/data[xfs] "},
        TableCase{"desktop.txt", "/net/share/ann",
                  "C=/net/share/ann[nfs4] D=/[ext4] "
                  "E=/home[ext4] F=/media/ann/USB STICK[vfat] "
                  "G=/data[xfs] "},
        // A mount over another hides it; the home's bind mount shares its device
        // with /cache.
        TableCase{"container.txt", "/home/ann", "C=/home/ann[ext4] D=/data[f2fs] "},
        TableCase{"container.txt", "/tmp", "C=/tmp[overlay] D=/home/ann[ext4] E=/data[f2fs] "},
        TableCase{"desktop.txt", "",
                  "D=/[ext4] E=/home[ext4] F=/media/ann/USB STICK[vfat] "
                  "G=/data[xfs] "}));

// Each generated mount has its own device number, so none is dropped as a repeat. C goes to the
// home directory although no listed mount holds it, and D to Z are 23 letters for /mnt/d0 to
// /mnt/d22. That makes 24 drives, and the last seven mounts get no letter.
TEST(DriveTable, EndsAtZ) {
    std::string mountinfo;
    for (int i = 0; i < 30; ++i)
        mountinfo += std::to_string(40 + i) + " 1 8:" + std::to_string(i) + " / /mnt/d" +
                     std::to_string(i) + " rw - vfat /dev/sd" + std::to_string(i) + " rw\n";
    const auto drives = platform::ParseDriveTable(mountinfo, "/home/ann");
    ASSERT_EQ(drives.size(), 24u);
    EXPECT_EQ(drives.back().letter, 'Z');
    EXPECT_EQ(drives.back().directory, "/mnt/d22");
}

// Names must match whole and in lower case: ext is too short, ext44 too long, and a trailing space
// is enough to refuse vfat.
TEST(DriveTable, OffersExactlyTheDiskFileSystems) {
    for (const char* type : {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs",
                             "nilfs2", "bcachefs", "vfat", "exfat", "ntfs", "ntfs3"})
        EXPECT_TRUE(platform::IsOfferedFileSystem(type)) << type;
    for (const char* type : {"EXT4", "Ext4", "ext", "ext44", "vfat ", "fuseblk", "tmpfs", "overlay",
                             "nfs", "nfs4", "cifs", "iso9660", "udf", "squashfs", "proc", ""})
        EXPECT_FALSE(platform::IsOfferedFileSystem(type)) << type;
}

// Inside a chroot the mount that holds the root folder is not this process's
// to see, and then no file system can be named for the home directory.
bool RootIsAMountPoint() {
    std::ifstream mountinfo("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mountinfo, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        // The mount point is the fifth field. Splitting at white space is sound because the kernel
        // writes a space inside a path as an escape.
        fields >> id >> parent >> device >> root >> mountPoint;
        if (mountPoint == "/") return true;
    }
    return false;
}

// HOME belongs to the whole process, so it is saved before each test and put back afterwards, also
// when an ASSERT has ended the test early.
class HomeTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) saved_ = home;
    }
    void TearDown() override { setenv("HOME", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST_F(HomeTest, DriveCIsTheHomeDirectoryWhileItCanBeReached) {
    const FixtureTree tree;
    const std::string home = tree.Root() + "/kelvo-home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    const auto drive = platform::FindDrive('C');
    ASSERT_TRUE(drive);
    // Only the folder's name is looked for, so the drive may give the path in another spelling,
    // such as with links resolved.
    EXPECT_NE(drive->directory.find("kelvo-home"), std::string::npos);
    if (RootIsAMountPoint()) {
        EXPECT_FALSE(drive->fileSystem.empty());
    }

    // The same process asks again after the change, so HOME has to be read at each call; an answer
    // kept from the first one would fail here.
    setenv("HOME", "/nonexistent/kelvo-home", 1);
    EXPECT_FALSE(platform::FindDrive('C'));
    // The list may be empty where no disk file system is mounted, and front() on an empty list is
    // undefined, so empty() is asked first.
    EXPECT_TRUE(platform::ExistingDrives().empty() ||
                platform::ExistingDrives().front().letter != 'C');
    // Letters start at C, so A and B are never found.
    EXPECT_FALSE(platform::FindDrive('A'));
    EXPECT_FALSE(platform::FindDrive('B'));
}

// A directory that does not exist gives no sizes at all rather than zeros.
TEST(DriveSizes, ComeFromTheFileSystemOfTheDirectory) {
    const auto sizes = platform::QueryDriveSizes("/");
    ASSERT_TRUE(sizes);
    EXPECT_GT(sizes->totalBytes, 0u);
    EXPECT_GT(sizes->blockSize, 0u);
    EXPECT_FALSE(platform::QueryDriveSizes("/nonexistent/kelvo"));
}

}  // namespace
