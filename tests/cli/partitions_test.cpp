// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/commands/partition_list.h"
#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

std::string FreshFolder(const std::string& name) {
    std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A folder's name may set the terminal's title and clear its screen; the list
// shows such bytes as U+FFFD, as it shows descriptions and file names.
TEST(Partitions, TerminalEscapesInAFoldersNameAreShownNotSent) {
    const std::string home = FreshFolder("escapes") + "/\x1b]0;owned\x07\x1b[2J";
    fs::create_directory(home);
    const std::string whyNot = WhyNotDriveC(home);
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;

    const CliOutcome outcome = RunCliProcess({"partitions"}, {{"HOME", home}});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("C: \"" + std::string(KELVO_CLI_TEST_ROOT) +
                               "/escapes/\xEF\xBF\xBD]0;owned\xEF\xBF\xBD\xEF\xBF\xBD[2J\" ["),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.out.find_first_of("\x1b\x07"), std::string::npos);
    fs::remove_all(fs::path(home).parent_path());
}

// The libraries that `ldd` names for a program, the loader among them.
std::vector<std::string> SharedLibraries(const std::string& program) {
    std::vector<std::string> libraries;
    std::FILE* pipe = popen(("ldd '" + program + "'").c_str(), "r");
    if (!pipe) return libraries;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word[0] == '/') libraries.push_back(word);
    }
    pclose(pipe);
    return libraries;
}

// Drive C is the home folder, but in a chroot whose root is not a mount point
// the mount table shows no file system above it: nothing is offered, and
// kelvo-cli says so and fails, whatever it was asked.
TEST(Partitions, InAChrootWithoutAMountedRootNothingIsOfferedAndThatIsSaid) {
    if (geteuid() != 0) GTEST_SKIP() << "a chroot needs root";
    const std::string root = FreshFolder("chroot");
    for (const std::string& file : SharedLibraries(KELVO_CLI_BINARY)) {
        fs::create_directories(root + fs::path(file).parent_path().string());
        fs::copy_file(file, root + file, fs::copy_options::overwrite_existing);
    }
    fs::create_directories(root + fs::path(KELVO_CLI_BINARY).parent_path().string());
    fs::copy_file(KELVO_CLI_BINARY, root + KELVO_CLI_BINARY);
    for (const char* folder : {"/proc", "/root", "/tmp"}) fs::create_directories(root + folder);

    const std::string said =
        "kelvo-cli: no partition to offer: the hard-disk test runs on a disk file system (";
    const std::string home =
        "; the home folder /root is on no file system that the mount table shows "
        "(/proc/self/mountinfo), as in a chroot whose root is not a mount point\n";
    ChildSetup inside;
    inside.root = root;
    ChildSetup insideIntoDevFull = inside;
    insideIntoDevFull.output = ChildSetup::Output::DevFull;
    const struct {
        std::vector<std::string> args;
        const ChildSetup& setup;
    } cases[] = {
        {{"partitions"}, inside},
        {{"partitions"}, insideIntoDevFull},
        {{"hdd", "--seconds", "1"}, inside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CliOutcome outcome =
            RunCliProcess(c.args, {{"HOME", "/root"}, {"TMPDIR", "/tmp"}}, c.setup);
        if (outcome.exitStatus == 125)
            GTEST_SKIP() << "the mounts cannot be made private (is this a chroot already?)";
        ASSERT_NE(outcome.exitStatus, 126) << "cannot enter the chroot";
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.err.rfind(said, 0), 0u) << outcome.err;
        EXPECT_EQ(
            outcome.err.substr(outcome.err.size() - std::min(outcome.err.size(), home.size())),
            home);
        EXPECT_EQ(outcome.err.find("partition C:"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    fs::remove_all(root);
}

}  // namespace
