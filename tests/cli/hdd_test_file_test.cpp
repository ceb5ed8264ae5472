// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// Reads the file's bytes as they are. A file that cannot be opened gives an empty string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the process ended within the limit; else it is killed.
bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG, waitid also returns 0 when nothing has ended yet, and si_pid then stays 0:
        // hence the zeroed struct and the comparison with pid. WNOWAIT leaves the ended process
        // uncollected, so that Finish can still get its exit status.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    return false;
}

// Drive C, the home directory, on the build tree's disk file system, with
// something already at the test file's name.
TEST(HddTestFile, ANameAlreadyTakenIsReportedOnStandardErrorWithExitOne) {
    const fs::path root = std::string(KELVO_CLI_TEST_ROOT) + "/planted";
    const fs::path home = root / "home", planted = home / "testfile.tmp";
    const fs::path victim = root / "victim.dat";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"named pipe", [&] { mkfifo(planted.c_str(), 0600); }},
        {"hard link",
         [&] {
             std::ofstream(victim) << "the victim's own bytes";
             fs::create_hard_link(victim, planted);
         }},
        {"directory", [&] { fs::create_directory(planted); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(home);
        const std::string whyNot = WhyNotDriveC(home.string());
        if (!whyNot.empty()) GTEST_SKIP() << whyNot;
        c.plant();
        struct stat before {};
        ASSERT_EQ(lstat(planted.c_str(), &before), 0);

        CliProcess run({"hdd", "--seconds", "60"}, {{"HOME", home.string()}});
        ASSERT_TRUE(EndsWithin(run.Pid(), std::chrono::seconds(30))) << "kelvo-cli hung";
        const CliOutcome outcome = run.Finish();

        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.err, "kelvo-cli: Error creating test file!\n" + planted.string() +
                                   ": the name is already in use (remove it if it is left over "
                                   "from an earlier run)\n");
        EXPECT_EQ(outcome.out, "");
        struct stat after {};
        ASSERT_EQ(lstat(planted.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (fs::exists(victim)) {
            EXPECT_EQ(Contents(victim), "the victim's own bytes");
        }
    }
    fs::remove_all(root);
}

}  // namespace
