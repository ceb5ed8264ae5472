// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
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
        const std::string whyNot = WhyNotDriveC(home_);
        if (!whyNot.empty()) GTEST_SKIP() << whyNot;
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
    // No display: 'all' skips the 2D test.
    std::map<std::string, std::string> AllEnvironment() const {
        auto environment = Environment();
        environment["DISPLAY"] = "";
        return environment;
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

// The CPU and FPU runs are over when the hard-disk run starts; the 2D test
// has no display to draw on.
TEST_F(HddSignalTest, AnInterruptedAllStopsAtOnceCleansUpAndExitsWith130) {
    CliProcess run({"all", "--seconds", "2"}, AllEnvironment());
    ASSERT_TRUE(WaitForTestFile());
    ASSERT_EQ(kill(run.Pid(), SIGINT), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 130);
    EXPECT_FALSE(fs::exists(TestFile()));
    EXPECT_TRUE(fs::is_empty(temporary_));
    EXPECT_NE(outcome.err.find("kelvo-cli: HDD test was cancelled.\n"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.out.find("FPU test completed successfully."), std::string::npos);
    EXPECT_EQ(outcome.out.find("HDD test completed"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("Test "), std::string::npos) << outcome.out;
}

TEST_F(HddSignalTest, AllRunsEveryTestAndEndsWithTheTable) {
    const CliOutcome outcome = RunCliProcess({"all", "--seconds", "1"}, AllEnvironment());
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::vector<std::string> inOrder = {
        "CPU test completed successfully.",
        "FPU test completed successfully.",
        "Note: The 2d test is skipped: no graphical display can be opened",
        "HDD test completed successfully.",
        "\nTest          Score\ncpu ",
        "\nfpu ",
        "\n2d          skipped\nhdd "};
    std::size_t at = 0;
    for (const std::string& text : inOrder) {
        at = outcome.out.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << " in\n" << outcome.out;
    }
    EXPECT_FALSE(fs::exists(TestFile()));
}

TEST_F(HddSignalTest, AllGivesOneJsonObjectPerTest) {
    const CliOutcome outcome = RunCliProcess({"all", "--seconds", "0", "--json"}, AllEnvironment());
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::vector<std::string> tests;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);
        tests.push_back(json.at("test"));
        EXPECT_EQ(json.contains("skipped"), json.at("test") == "2d") << line;
    }
    EXPECT_EQ(tests, (std::vector<std::string>{"cpu", "fpu", "2d", "hdd"}));
}

TEST(Card2D, WithoutADisplayTheTestSaysSoAndExitsWithOne) {
    const CliOutcome outcome = RunCliProcess({"2d"}, {{"DISPLAY", ""}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("needs a graphical display"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
