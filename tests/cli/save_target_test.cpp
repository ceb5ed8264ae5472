// SPDX-License-Identifier: GPL-3.0-or-later
// kelvo-cli --save, --openmetrics and --plot at whatever a user or another
// program put at the name, or in a folder that is missing or may not be
// written: refused at once with the reason and exit 1, the thing itself
// untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "cli_process.h"
#include "file_bytes.h"
#include "support/other_user.h"

namespace {

namespace fs = std::filesystem;

// Whether the child has ended within `patience`, without reaping it.
bool EndsWithin(pid_t pid, std::chrono::seconds patience) {
    // The steady clock keeps the wait at its full length even if the system's time is set
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t info{};
        // With WNOHANG, waitid also returns 0 when no child has ended yet, so the zeroed info
        // matters: si_pid stays 0 until there is an end to report. WNOWAIT leaves the child
        // waitable, so its exit status can still be collected afterwards.
        if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SaveTarget, ANameThatLeadsToNoRegularFileIsRefusedAndLeftAlone) {
    const fs::path folder = fs::path(KELVO_CLI_TEST_ROOT) / "save-targets";
    // Leftovers of a broken-off run would make mkfifo and create_symlink fail on names already
    // taken.
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    ASSERT_EQ(mkfifo((folder / "pipe.kvr").c_str(), 0644), 0);
    fs::create_symlink("/dev/full", folder / "full.kvr");
    // The target is never created, so finding it at the end would mean that a save had written
    // through the link.
    fs::create_symlink(folder / "nowhere.kvr", folder / "dangling.kvr");
    // Set outright, whatever the umask: another user has to pass through this folder to be refused
    // at roots, not before it.
    fs::permissions(folder, fs::perms(0755));
    fs::create_directories(folder / "roots");
    // A regular file standing where a path needs a folder: file/x.prom gives "Not a directory".
    WriteFile((folder / "file").string(), "");
    // Asked once for all cases; a non-empty answer is the reason printed when the cases for
    // another user are passed over.
    const std::string cannotSwitch = CannotSwitchUsers();
    const std::string base = folder.string() + "/";
    const struct {
        const char* option;  // --save, --openmetrics or --plot
        std::string name;
        std::string reason;
        bool asOtherUser = false;  // in a folder only root may write
    } cases[] = {
        {"--save", "pipe.kvr", "Is a named pipe, not a regular file"},
        {"--save", "full.kvr", "Is a symbolic link to a device, not to a regular file"},
        {"--save", "dangling.kvr", "Is a symbolic link to a missing file"},
        {"--save", "sub", "Is a folder, not a file name"},
        {"--save", "sub/", "Is a folder, not a file name"},
        {"--save", "missing/x.kvr", "its folder " + base + "missing does not exist"},
        {"--openmetrics", "missing/x.prom", "its folder " + base + "missing does not exist"},
        {"--plot", "missing/x.svg", "its folder " + base + "missing does not exist"},
        {"--openmetrics", "file/x.prom", "Not a directory"},
        {"--save", "roots/x.kvr",
         "its folder " + base + "roots cannot be written: Permission denied", true},
        {"--openmetrics", "roots/x.prom",
         "its folder " + base + "roots cannot be written: Permission denied", true},
        {"--plot", "roots/x.svg",
         "its folder " + base + "roots cannot be written: Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.name);
        if (c.asOtherUser && !cannotSwitch.empty()) {
            std::printf("not tried as another user: %s\n", cannotSwitch.c_str());
            continue;
        }
        // The join keeps a trailing slash, so "sub/" reaches the program, and is expected back in
        // its message, as typed.
        const std::string path = (folder / c.name).string();
        const std::string option = c.option;
        std::vector<std::string> arguments = {"cpu", "--seconds", "0", option, path};
        // Gives cpu --scaling --seconds 0 --plot and the path; the other options run without
        // --scaling.
        if (option == "--plot") arguments.insert(arguments.begin() + 1, "--scaling");
        ChildSetup setup;
        setup.asOtherUser = c.asOtherUser;
        // Under a German locale too: scripts read the reasons, so they stay English.
        CliProcess cli(arguments, {{"LC_ALL", "de_DE.UTF-8"}}, setup);
        // Opening a pipe for writing can block until a reader comes, so the wait is bounded before
        // Finish is called. A hung child is killed and counted as a failure, and the next case
        // still runs.
        if (!EndsWithin(cli.Pid(), std::chrono::seconds(20))) {
            kill(cli.Pid(), SIGKILL);
            ADD_FAILURE() << "kelvo-cli hung";
            continue;
        }
        const CliOutcome outcome = cli.Finish();
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.out, "") << "refused before the run, not after it";
        const std::string what = option == "--save"          ? "results file"
                                 : option == "--openmetrics" ? "metrics file"
                                                             : "picture";
        EXPECT_NE(outcome.err.find("cannot write the " + what + " " + path + ": " + c.reason),
                  std::string::npos)
            << outcome.err;
    }
    // Checked once after all the cases, so a trace left by any of them shows here.
    EXPECT_TRUE(fs::is_empty(folder / "roots"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.kvr"));
    // read_symlink reads the link itself without following it, so a link replaced by a regular
    // file would be noticed.
    EXPECT_EQ(fs::read_symlink(folder / "full.kvr"), "/dev/full");
    EXPECT_FALSE(fs::exists(folder / "nowhere.kvr"));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
    // Refusing the folder's name must not turn into saving beside it with the extension added.
    EXPECT_FALSE(fs::exists(folder / "sub.kvr"));
    fs::remove_all(folder);
}

}  // namespace
