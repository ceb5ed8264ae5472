#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cli_process.h"

namespace {

namespace fs = std::filesystem;

// The hard-disk test needs drive C, the home directory, on a disk file
// system: /tmp may be a memory file system, so home is in the build tree.
class HddSignalTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        home_ = std::string(KELVO_CLI_TEST_ROOT) + "/home";
        fs::remove_all(home_);
        fs::create_directories(home_);
        const CliOutcome partitions = RunCliProcess({"partitions"}, {{"HOME", home_}});
        if (partitions.out.find("C: \"" + home_ + "\"") == std::string::npos)
            GTEST_SKIP() << "the build tree is not on a disk file system: " << partitions.out;
    }
    void TearDown() override { fs::remove_all(home_); }

    std::string TestFile() const { return home_ + "/testfile.tmp"; }

    // Bounded: a run that never makes its file fails the test instead of hanging it.
    bool WaitForTestFile() const {
        for (int i = 0; i < 2000; ++i) {
            if (fs::exists(TestFile())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string home_;
};

TEST_P(HddSignalTest, CancelsTheRunRemovesTheTestFileAndExitsWith130) {
    CliProcess run({"hdd", "--seconds", "60"}, {{"HOME", home_}});
    ASSERT_TRUE(WaitForTestFile());
    ASSERT_EQ(kill(run.Pid(), GetParam()), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 130);
    EXPECT_FALSE(fs::exists(TestFile()));
    EXPECT_EQ(outcome.err, "kelvo-cli: HDD test was cancelled.\n");
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(StopSignals, HddSignalTest, testing::Values(SIGINT, SIGTERM));

TEST(HddErrors, AWorkerErrorGoesToStandardErrorAndExitsWithOne) {
    // The test file cannot be made in /proc: the worker reports it, and the
    // run ends then instead of at its end timer.
    const CliOutcome outcome = RunCliProcess({"hdd", "--seconds", "60"}, {{"HOME", "/proc"}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.err, "kelvo-cli: Error creating test file!\n");
    EXPECT_EQ(outcome.out, "");
}

TEST(Card2D, WithoutADisplayTheTestSaysSoAndExitsWithOne) {
    const CliOutcome outcome = RunCliProcess({"2d"}, {{"DISPLAY", ""}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("needs a graphical display"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
