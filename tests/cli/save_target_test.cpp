// SPDX-License-Identifier: GPL-3.0-or-later
// kelvo-cli --save at whatever a user or another program put at the name:
// refused at once with the reason and exit 1, the thing itself untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// Whether the child has ended within `patience`, without reaping it.
bool EndsWithin(pid_t pid, std::chrono::seconds patience) {
    // The steady clock does not jump when the system time is set, so the wait keeps its length.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t info{};
        // With WNOHANG, waitid also returns 0 when the child is still running, and then si_pid
        // keeps the 0 it was cleared to; only a matching pid means an end. WNOWAIT leaves the
        // child waitable, so Finish can still collect its exit status.
        if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SaveTarget, ANameThatLeadsToNoRegularFileIsRefusedAndLeftAlone) {
    const fs::path folder = fs::path(KELVO_CLI_TEST_ROOT) / "save-targets";
    // Leftovers of an earlier run would make mkfifo and create_symlink fail, because neither
    // replaces an existing name.
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    ASSERT_EQ(mkfifo((folder / "pipe.kvr").c_str(), 0644), 0);
    fs::create_symlink("/dev/full", folder / "full.kvr");
    // The target is never created, so the link dangles; its absence is checked again at the end.
    fs::create_symlink(folder / "nowhere.kvr", folder / "dangling.kvr");
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {"pipe.kvr", "Is a named pipe, not a regular file"},
        {"full.kvr", "Is a symbolic link to a device, not to a regular file"},
        {"dangling.kvr", "Is a symbolic link to a missing file"},
        {"sub", "Is a folder, not a file name"},
        {"sub/", "Is a folder, not a file name"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        // Under a German locale too: scripts read the reasons, so they stay English.
        CliProcess cli({"cpu", "--seconds", "0", "--save", path}, {{"LC_ALL", "de_DE.UTF-8"}});
        // Opening a pipe for writing blocks until a reader comes, and none does here. The limit
        // turns such a hang into a failure, and the loop goes on to the other names.
        if (!EndsWithin(cli.Pid(), std::chrono::seconds(20))) {
            kill(cli.Pid(), SIGKILL);
            ADD_FAILURE() << "kelvo-cli hung on " << c.name;
            continue;
        }
        const CliOutcome outcome = cli.Finish();
        EXPECT_EQ(outcome.exitStatus, 1) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name << ": refused before the run, not after it";
        EXPECT_NE(outcome.err.find("cannot write the results file " + path + ": " + c.reason),
                  std::string::npos)
            << outcome.err;
    }
    // Nothing may have been replaced, followed or filled. A "nowhere.kvr" would mean the program
    // wrote through the dangling link, and a "sub.kvr" that it added the extension to the folder's
    // name and saved beside it.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.kvr"));
    EXPECT_EQ(fs::read_symlink(folder / "full.kvr"), "/dev/full");
    EXPECT_FALSE(fs::exists(folder / "nowhere.kvr"));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
    EXPECT_FALSE(fs::exists(folder / "sub.kvr"));
    fs::remove_all(folder);
}

}  // namespace
