// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli_process.h"
#include "file_bytes.h"
#include "private_x_server.h"

namespace {

namespace fs = std::filesystem;

// The X server goes away while the 2D test draws: the run fails with its
// reason instead of the process ending, 'all' goes on with the hard-disk
// test, and nothing is left behind. The server is the test's own, so that it
// can be ended mid-run. Home is in the build tree (the hard-disk test needs a
// disk file system), the run's private folders in a folder of the test's own.
TEST(LostDisplay, TheTwoDRunFailsWithItsReasonAndAllGoesOn) {
    fs::create_directories(KELVO_CLI_TEST_ROOT);
    std::string root = std::string(KELVO_CLI_TEST_ROOT) + "/lost-display-XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const std::string home = root + "/home", temporary = root + "/tmp";
    const std::string metrics = root + "/all.prom";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> inOrder;  // on standard output
    } cases[] = {
        {"2d", {"2d", "--seconds", "60"}, {}},
        {"all",
         {"all", "--seconds", "3", "--openmetrics", metrics},
         {"CPU test completed successfully.", "FPU test completed successfully.",
          "HDD test completed successfully.", "\nTest          Score\ncpu ", "\nfpu ",
          "\n2d           failed\nhdd "}},
        {"all --json",
         {"all", "--seconds", "3", "--json", "--openmetrics", metrics},
         {"\"test\":\"fpu\"", "\n{\"test\":\"2d\",\"failed\":true}\n{", "\"test\":\"hdd\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(home);
        fs::create_directories(temporary);
        const std::map<std::string, std::string> environment = {{"HOME", home},
                                                                {"TMPDIR", temporary}};
        const std::string whyNot = WhyNotDriveC(home);
        if (!whyNot.empty()) GTEST_SKIP() << whyNot;
        PrivateXServer server;
        if (server.DisplayName().empty()) GTEST_SKIP() << server.Error();
        auto onServer = environment;
        onServer["DISPLAY"] = server.DisplayName();

        CliProcess run(c.arguments, onServer);
        ASSERT_TRUE(server.WaitForWindow(640, 480)) << "no 2D test window";
        // Well into the drawing, not while the canvas is being set up.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        server.Kill();
        const CliOutcome outcome = run.Finish(std::chrono::seconds(60));

        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.endSignal, 0);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_NE(outcome.err.find("kelvo-cli: Error drawing in 2D test window!\n"
                                   "the display closed during the run\n"),
                  std::string::npos)
            << outcome.err;
        EXPECT_EQ(outcome.err.find("X connection"), std::string::npos) << outcome.err;
        std::size_t at = 0;
        for (const std::string& text : c.inOrder) {
            at = outcome.out.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in\n" << outcome.out << outcome.err;
        }
        if (c.inOrder.empty()) {
            EXPECT_EQ(outcome.out, "");
        } else {
            const std::string written = ReadFile(metrics);
            EXPECT_NE(written.find("test=\"hdd\""), std::string::npos) << written;
            EXPECT_EQ(written.find("test=\"2d\""), std::string::npos) << written;
        }
        EXPECT_TRUE(fs::is_empty(temporary)) << "a private folder was left";
        EXPECT_FALSE(fs::exists(home + "/testfile.tmp"));
    }
    fs::remove_all(root);
}

}  // namespace
