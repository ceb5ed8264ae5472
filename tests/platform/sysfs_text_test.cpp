// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/sysfs_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/fixture_tree.h"

namespace {

namespace fs = std::filesystem;

// Checks the reading of small system files and the parsing of CPU lists. Each PlantedCase puts one
// kind of entry at the same path in a fresh fixture tree, and ReadSmallFile must then give the
// text of a regular file or nothing. The CPU list test feeds in well-formed, damaged and hugely
// repetitive lists.
struct PlantedCase {
    const char* name;
    std::function<void(const FixtureTree&, const std::string& path)> plant;
    std::optional<std::string> text;
};

// What a damaged tree or a strange system may hold where a kernel file should
// be: only a regular file is read, and nothing else can block the reader.
TEST(SysfsText, OnlyARegularFileIsRead) {
    const PlantedCase cases[] = {
        {"a regular file",
         [](const FixtureTree& tree, const std::string&) { tree.File("/f", "powersave \n"); },
         "powersave"},
        {"a named pipe",
         [](const FixtureTree&, const std::string& path) {
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         std::nullopt},
        {"a link to a regular file",
         [](const FixtureTree& tree, const std::string& path) {
             // The target holds readable text, so a reader that followed the link would return
             // "performance" instead of nothing.
             tree.File("/target", "performance");
             fs::create_symlink(tree.Root() + "/target", path);
         },
         std::nullopt},
        {"a link to a named pipe",
         [](const FixtureTree& tree, const std::string& path) {
             ASSERT_EQ(mkfifo((tree.Root() + "/pipe").c_str(), 0600), 0);
             fs::create_symlink(tree.Root() + "/pipe", path);
         },
         std::nullopt},
        {"a folder",
         [](const FixtureTree&, const std::string& path) { fs::create_directory(path); },
         std::nullopt},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, since they all plant their entry under the same name.
        const FixtureTree tree;
        const std::string path = tree.Root() + "/f";
        c.plant(tree, path);
        EXPECT_EQ(platform::ReadSmallFile(path), c.text);
    }
}

TEST(SysfsText, CpuListsGiveTheirCpusAndDamagedOnesNoMoreThanAnySystemHas) {
    using Cpus = std::vector<unsigned>;
    EXPECT_EQ(platform::CpuListOf("0-3,6,8-9"), (Cpus{0, 1, 2, 3, 6, 8, 9}));
    EXPECT_EQ(platform::CpuListOf("5"), (Cpus{5}));
    // Each item is dropped by itself: a descending range, a letter, a range without a start, one
    // without an end, and a number above the largest CPU accepted.
    EXPECT_EQ(platform::CpuListOf("3-1,x,-2,4-,99999"), Cpus{});

    // 1001 copies of the full range would make 65,601,536 entries if repeats were kept; the result
    // must hold each of the 65,536 CPUs once.
    std::string repeated = "0-65535";
    for (int i = 0; i < 1000; ++i) repeated += ",0-65535";
    EXPECT_EQ(platform::CpuListOf(repeated).size(), 65536u);
}

}  // namespace
