// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "bench/scoring.h"
#include "cli_process.h"
#include "file_bytes.h"

namespace {

namespace fs = std::filesystem;

// The names in a folder where entries come and go, as processes and threads
// do in /proc: an error ends the list instead of throwing.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename());
    return names;
}

// The process ids whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    for (const std::string& name : Entries("/proc")) {
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadFile("/proc/" + name + "/stat");
        // "pid (command) state ppid ...": the command may hold blanks and parentheses.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == pid) children.push_back(std::stoi(name));
    }
    return children;
}

bool Exists(pid_t pid) {
    std::error_code error;
    return fs::exists("/proc/" + std::to_string(pid), error);
}

std::size_t ThreadCount(pid_t pid) {
    return Entries("/proc/" + std::to_string(pid) + "/task").size();
}

// A copy that runs has its two workers beside its main thread.
bool WaitForWorkers(const std::vector<pid_t>& copies) {
    for (int i = 0; i < 1000; ++i) {
        if (std::all_of(copies.begin(), copies.end(),
                        [](pid_t copy) { return ThreadCount(copy) >= 3; }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Every copy's private folder lives in the run's own $TMPDIR.
class CopiesRunTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(Temporary());
        fs::create_directories(Temporary());
    }
    void TearDown() override { fs::remove_all(Temporary()); }

    static std::string Temporary() { return std::string(KELVO_CLI_TEST_ROOT) + "/copies-tmp"; }
    static std::size_t FolderCount() { return Entries(Temporary()).size(); }

    // Bounded: a run that never gets its copies going fails instead of hanging.
    static bool WaitForCopies(const CliProcess& run, std::size_t count) {
        for (int i = 0; i < 1000; ++i) {
            if (ChildrenOf(run.Pid()).size() == count && FolderCount() == count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

long long Micros(const std::string& iso) {
    const std::regex form(R"(\d{4}-\d\d-\d\dT\d\d:(\d\d):(\d\d)\.(\d{6})[+-]\d\d:\d\d)");
    std::smatch m;
    if (!std::regex_match(iso, m, form)) return -1;
    return (std::stoll(m[1]) * 60 + std::stoll(m[2])) * 1000000 + std::stoll(m[3]);
}

TEST_F(CopiesRunTest, TwoCopiesStartTogetherAndTheTotalScoresTheSummedRates) {
    const CliOutcome outcome = RunCliProcess({"cpu", "--copies", "2", "--seconds", "1", "--json"},
                                             {{"TMPDIR", Temporary()}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(json.at("copies").size(), 2u);

    // One barrier releases both: their timed spans begin within a few milliseconds.
    const long long first = Micros(json.at("copies").at(0).at("start_time"));
    const long long second = Micros(json.at("copies").at(1).at("start_time"));
    ASSERT_GE(first, 0) << json.dump();
    ASSERT_GE(second, 0) << json.dump();
    EXPECT_LT(std::llabs(first - second), 20000) << json.dump();

    std::uint32_t sums[3] = {0, 0, 0};
    for (const nlohmann::json& copy : json.at("copies")) {
        EXPECT_GT(copy.at("score").get<std::uint32_t>(), 0u);
        for (int i = 0; i < 2; ++i)
            sums[i + 1] += copy.at("rates").at(i).at("value").get<std::uint32_t>();
    }
    EXPECT_EQ(json.at("sum_rates").at(0).at("value"), sums[1]);
    EXPECT_EQ(json.at("sum_rates").at(1).at("value"), sums[2]);
    EXPECT_EQ(json.at("total_score"), ScoreOf(TestKind::Cpu, sums));
    EXPECT_EQ(json.at("run_seconds"), 1);
    EXPECT_EQ(FolderCount(), 0u);
}

TEST_F(CopiesRunTest, ACopyThatIsKilledEndsTheRunWithOneAndStopsTheOthers) {
    CliProcess run({"cpu", "--copies", "3", "--seconds", "20"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 3));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    ASSERT_TRUE(WaitForWorkers(copies));
    ASSERT_EQ(kill(copies[1], SIGKILL), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(" of 3 was killed: Killed\n"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(" of 3 failed, so every copy was stopped\n"), std::string::npos);
    EXPECT_EQ(outcome.out, "");
    for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u) << "the killed copy's folder is removed too";
}

TEST_F(CopiesRunTest, CopiesThatFailAlikeSayWhyOnceAndExitWithOne) {
    const CliOutcome outcome =
        RunCliProcess({"fpu", "--copies", "4", "--seconds", "60"}, {{"TMPDIR", "/proc"}});
    EXPECT_EQ(outcome.exitStatus, 1);
    const std::string reason = "kelvo-cli: cannot make a folder for the run's score in /proc";
    const std::size_t at = outcome.err.find(reason);
    ASSERT_NE(at, std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find(reason, at + 1), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

// A stop signal either while the copies wait on their barrier or once their workers run.
struct StopCase {
    int signal;
    bool running;
};

class CopiesSignalTest : public CopiesRunTest, public testing::WithParamInterface<StopCase> {};

TEST_P(CopiesSignalTest, StopsEveryCopyRemovesTheirFoldersAndExitsWith128AndTheSignal) {
    CliProcess run({"cpu", "--copies", "4", "--seconds", "20"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 4));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    if (GetParam().running) {
        ASSERT_TRUE(WaitForWorkers(copies));
    }
    ASSERT_EQ(kill(run.Pid(), GetParam().signal), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 128 + GetParam().signal);
    for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u);
    EXPECT_NE(outcome.err.find("kelvo-cli: CPU test was cancelled.\n"), std::string::npos);
    EXPECT_EQ(outcome.err.find("cancelled", outcome.err.find("cancelled") + 1), std::string::npos)
        << "said once, not once per copy: " << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(StopSignals, CopiesSignalTest,
                         testing::Values(StopCase{SIGINT, false}, StopCase{SIGINT, true},
                                         StopCase{SIGTERM, true}, StopCase{SIGHUP, true}));

// Gone, or a zombie that has ended and waits for its new parent to reap it.
bool Ended(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close, 4, ") Z ") == 0;
}

TEST_F(CopiesRunTest, CopiesWhoseParentIsKilledStopAndRemoveTheirFolders) {
    CliProcess run({"cpu", "--copies", "2", "--seconds", "20"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 2));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    ASSERT_TRUE(WaitForWorkers(copies));
    ASSERT_EQ(kill(run.Pid(), SIGKILL), 0);
    run.Finish();

    // Bounded: copies that outlive their parent fail the test instead of hanging it.
    for (int i = 0;
         i < 1000 && (FolderCount() > 0 || !std::all_of(copies.begin(), copies.end(), Ended)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t copy : copies) EXPECT_TRUE(Ended(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u);
}

TEST_F(CopiesRunTest, ScalingRunsEachStepAndDrawsTheCurve) {
    const std::string plot = Temporary() + "/../curve.svg";
    const CliOutcome outcome =
        RunCliProcess({"fpu", "--scaling", "--seconds", "0", "--json", "--plot", plot},
                      {{"TMPDIR", Temporary()}});
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    const nlohmann::json& rows = json.at("scaling");
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows.at(0).at("copies"), 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).at("copy_scores").size(), rows.at(i).at("copies").get<std::size_t>());
    EXPECT_EQ(rows.back().at("copies"), json.at("online_cpus").get<unsigned>() < 2
                                            ? 1u
                                            : json.at("online_cpus").get<unsigned>() / 2);
    EXPECT_NE(ReadFile(plot).find("<svg"), std::string::npos);
    fs::remove(plot);
}

// The picture is larger than the table and the messages: a limit between
// them fails its write alone, after the run.
TEST_F(CopiesRunTest, APictureThatCannotBeWrittenFailsTheCallAfterTheTable) {
    const std::string plot = Temporary() + "/../curve.svg";
    ChildSetup setup;
    setup.fileSizeLimit = 1024;
    const CliOutcome outcome = RunCliProcess({"cpu", "--scaling", "--seconds", "0", "--plot", plot},
                                             {{"TMPDIR", Temporary()}}, setup);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.out.find("copies  total score  score per copy  efficiency\n"),
              std::string::npos);
    EXPECT_NE(outcome.err.find("kelvo-cli: cannot write the picture " + plot + ": File too large"),
              std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(plot));
}

}  // namespace
