// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// The hard-disk test needs drive C, the home directory, on a disk file
// system: /tmp may be a memory file system, so home is in the build tree.
// The run's private folder goes to a temporary folder of the test's own.
class HddSignalTest : public testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        home_ = std::string(KELVO_CLI_TEST_ROOT) + "/home";
        temporary_ = std::string(KELVO_CLI_TEST_ROOT) + "/signal-tmp";
        for (const std::string& folder : {home_, temporary_}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const CliOutcome partitions = RunCliProcess({"partitions"}, {{"HOME", home_}});
        if (partitions.out.find("C: \"" + home_ + "\"") == std::string::npos)
            GTEST_SKIP() << "the build tree is not on a disk file system: " << partitions.out;
    }
    void TearDown() override {
        fs::remove_all(home_);
        fs::remove_all(temporary_);
    }

    std::string TestFile() const { return home_ + "/testfile.tmp"; }

    // Bounded: a run that never makes its file fails the test instead of hanging it.
    bool WaitForTestFile() const {
        for (int i = 0; i < 2000; ++i) {
            if (fs::exists(TestFile())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::map<std::string, std::string> Environment() const {
        return {{"HOME", home_}, {"TMPDIR", temporary_}};
    }

    std::string home_;
    std::string temporary_;
};

// A closed terminal (SIGHUP) stops the run as Ctrl-C and SIGTERM do; the
// exit status is 128 and the signal's number, as a shell reports it.
TEST_P(HddSignalTest, CancelsTheRunCleansUpAndExitsWithTheSignalsStatus) {
    const auto [signal, status] = GetParam();
    CliProcess run({"hdd", "--seconds", "60"}, Environment());
    ASSERT_TRUE(WaitForTestFile());
    ASSERT_EQ(kill(run.Pid(), signal), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.endSignal, 0);
    EXPECT_EQ(outcome.exitStatus, status);
    EXPECT_FALSE(fs::exists(TestFile()));
    EXPECT_TRUE(fs::is_empty(temporary_));
    EXPECT_EQ(outcome.err, "kelvo-cli: HDD test was cancelled.\n");
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(StopSignals, HddSignalTest,
                         testing::Values(std::pair{SIGINT, 130}, std::pair{SIGTERM, 143},
                                         std::pair{SIGHUP, 129}));

// A signal ignored at the start stays ignored, as `nohup` and a script's
// `&` leave them: the terminal closing does not end such a run.
TEST_F(HddSignalTest, ASignalIgnoredAtTheStartDoesNotStopTheRun) {
    ChildSetup setup;
    setup.ignoredSignals = {SIGHUP, SIGINT};
    CliProcess run({"hdd", "--seconds", "1"}, Environment(), setup);
    ASSERT_TRUE(WaitForTestFile());
    ASSERT_EQ(kill(run.Pid(), SIGHUP), 0);
    ASSERT_EQ(kill(run.Pid(), SIGINT), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("HDD test completed successfully."), std::string::npos);
    EXPECT_FALSE(fs::exists(TestFile()));
}

TEST(Card2D, WithoutADisplayTheTestSaysSoAndExitsWithOne) {
    const CliOutcome outcome = RunCliProcess({"2d"}, {{"DISPLAY", ""}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("needs a graphical display"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
