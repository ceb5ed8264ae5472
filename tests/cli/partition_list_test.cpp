// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/partition_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "settings/partition_choices.h"

namespace {

std::string Mountinfo(const std::string& name) {
    std::ifstream in(std::string(KELVO_FIXTURES) + "/mountinfo/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What drive C's absence says, for each way a home folder can miss it.
TEST(PartitionList, SaysWhatWasFoundForTheHomeFolder) {
    const struct {
        const char* fixture;
        const char* home;
        std::string finding;
    } cases[] = {
        {"chroot.txt", "/root",
         "the home folder /root is on no file system that the mount table shows "
         "(/proc/self/mountinfo), as in a chroot whose root is not a mount point"},
        {"container.txt", "/root",
         "the home folder /root is on overlay, which the hard-disk test does not use"},
        {"desktop.txt", "/media/ann/DISC/notes",
         "the home folder /media/ann/DISC/notes is on iso9660, which the hard-disk test does not "
         "use"},
        {"chroot.txt", "/tmp/\x1b]0;owned\x07",
         "the home folder /tmp/\xEF\xBF\xBD]0;owned\xEF\xBF\xBD is on tmpfs, which the hard-disk "
         "test does not use"},
        {"desktop.txt", "", "no home folder is known (HOME is not set and the account has none)"},
        // On a disk file system, and still not offered: its folder is closed.
        {"desktop.txt", "/home/ann", "the home folder /home/ann cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.home);
        EXPECT_EQ(HomeFolderFinding(platform::ParseDriveTable(Mountinfo(c.fixture), c.home)),
                  c.finding);
    }
}

// A chroot whose root is not a mount point shows only /proc, /dev and the
// like: nothing to offer, and that is said in words.
TEST(PartitionList, AChrootWithoutItsRootInTheMountTableOffersNothingAndSaysWhy) {
    const std::vector<platform::Drive> table =
        platform::ParseDriveTable(Mountinfo("chroot.txt"), "/root");
    EXPECT_TRUE(PartitionEntries(table).empty());
    EXPECT_EQ(NoPartitionText(table),
              "no partition to offer: the hard-disk test runs on a disk file system (ext2, ext3, "
              "ext4, xfs, btrfs, f2fs, jfs, reiserfs, nilfs2, bcachefs, vfat, exfat, ntfs, "
              "ntfs3), and none can be reached here; the home folder /root is on no file system "
              "that the mount table shows (/proc/self/mountinfo), as in a chroot whose root is not "
              "a mount point");
}

}  // namespace
