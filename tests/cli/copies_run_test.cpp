// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>

#include "bench/scoring.h"
#include "cli_process.h"
#include "file_bytes.h"
#include "held_by_tracer.h"

namespace {

namespace fs = std::filesystem;

// The names in a folder where entries come and go, as processes and threads
// do in /proc: an error ends the list instead of throwing.
std::vector<std::string> Entries(const std::string& folder) {
    // The error_code forms of the constructor and of increment report a folder that vanished
    // instead of throwing. The names read up to then are still returned, so a missing folder gives
    // an empty list.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename());
    return names;
}

// A process's stat line, empty once it has gone: a process that ends while
// it is read fails the read (ESRCH), which the streams would throw.
std::string ProcessStat(const std::string& pid) {
    const int fd = open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char bytes[1024];
    const ssize_t got = read(fd, bytes, sizeof bytes);
    close(fd);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
}

// The process ids whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    for (const std::string& name : Entries("/proc")) {
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ProcessStat(name);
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

// A zombie keeps its entry in /proc until it is reaped, so this is false only once the parent has
// also waited for the process. Ended is the looser check, for processes whose parent is gone.
bool Exists(pid_t pid) {
    std::error_code error;
    return fs::exists("/proc/" + std::to_string(pid), error);
}

// The task folder has one entry per thread, and a process that has gone counts 0.
std::size_t ThreadCount(pid_t pid) {
    return Entries("/proc/" + std::to_string(pid) + "/task").size();
}

// A copy that runs has its two workers beside its main thread.
bool WaitForWorkers(const std::vector<pid_t>& copies) {
    // A thousand waits of 10 ms give the copies at least ten seconds to get going. An empty list
    // would pass at once, so callers first use WaitForCopies.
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
        // A test that was cut short may have left folders behind, and FolderCount has to start
        // from 0 for the counts to mean anything.
        fs::remove_all(Temporary());
        fs::create_directories(Temporary());
    }
    void TearDown() override { fs::remove_all(Temporary()); }

    static std::string Temporary() { return std::string(KELVO_CLI_TEST_ROOT) + "/copies-tmp"; }
    static std::size_t FolderCount() { return Entries(Temporary()).size(); }

    // Bounded: a run that never gets its copies going fails instead of hanging.
    static bool WaitForCopies(const CliProcess& run, std::size_t count) {
        for (int i = 0; i < 1000; ++i) {
            // A child exists before it has made its folder, so both counts must match. A signal
            // sent between the two would not test the removal of every folder.
            if (ChildrenOf(run.Pid()).size() == count && FolderCount() == count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// Gives the microseconds since the start of the hour, or -1 for a text of another form.
// "12:05:01.000250" within a full timestamp gives (5 * 60 + 1) * 1000000 + 250 = 301000250. Hour
// and zone are left out, so only times of the same hour can be compared.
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

    // One barrier releases both: their timed spans begin together, not one
    // after the other's one-second run. How close together depends on how busy
    // the machine is (a loaded two-CPU machine under the sanitizers took 21 ms),
    // so the bound is half a run, which copies started in turn cannot meet.
    const long long first = Micros(json.at("copies").at(0).at("start_time"));
    const long long second = Micros(json.at("copies").at(1).at("start_time"));
    ASSERT_GE(first, 0) << json.dump();
    ASSERT_GE(second, 0) << json.dump();
    EXPECT_LT(std::llabs(first - second), 500000) << json.dump();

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
    // Twenty seconds leave time to find the copies and kill one before the run could end by
    // itself.
    CliProcess run({"cpu", "--copies", "3", "--seconds", "20"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 3));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    ASSERT_TRUE(WaitForWorkers(copies));
    ASSERT_EQ(kill(copies[1], SIGKILL), 0);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.exitStatus, 1);
    // The copy's number is left out of the search: ChildrenOf follows the order of /proc, so
    // copies[1] need not be copy 2.
    EXPECT_NE(outcome.err.find(" of 3 was killed: Killed\n"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(" of 3 failed, so every copy was stopped\n"), std::string::npos);
    EXPECT_EQ(outcome.out, "");
    // The run must have waited for its copies before it ended, since an unreaped one would still
    // show in /proc.
    for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u) << "the killed copy's folder is removed too";
}

// No folder can be made in /proc, not even by root, so all four copies fail for the same reason.
// The second search starts one character after the first match and must find nothing, which proves
// that the reason was printed once.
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

// Takes the folder and the helpers from CopiesRunTest. That class already derives from
// testing::Test, so only the parameter interface is added here; TestWithParam would bring in a
// second testing::Test.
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

    // SIGINT, SIGTERM and SIGHUP end the call with a status, the others by the signal itself.
    const int signal = GetParam().signal;
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP)
        EXPECT_EQ(outcome.exitStatus, 128 + signal);
    else
        EXPECT_EQ(outcome.endSignal, signal);
    for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u);
    EXPECT_NE(outcome.err.find("kelvo-cli: CPU test was cancelled.\n"), std::string::npos);
    EXPECT_EQ(outcome.err.find("cancelled", outcome.err.find("cancelled") + 1), std::string::npos)
        << "said once, not once per copy: " << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(StopSignals, CopiesSignalTest,
                         testing::Values(StopCase{SIGINT, false}, StopCase{SIGINT, true},
                                         StopCase{SIGTERM, true}, StopCase{SIGHUP, true},
                                         StopCase{SIGUSR1, false}, StopCase{SIGALRM, true}));

// A copy stopped with SIGSTOP no longer keeps a stop signal from ending the
// call: the parent wakes every copy after its stop request.
class StoppedCopyTest : public CopiesRunTest, public testing::WithParamInterface<int> {};

TEST_P(StoppedCopyTest, AStopSignalWakesAndEndsEveryCopy) {
    CliProcess run({"cpu", "--copies", "3", "--seconds", "60"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 3));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    ASSERT_TRUE(WaitForWorkers(copies));
    ASSERT_EQ(kill(copies[1], SIGSTOP), 0);
    ASSERT_EQ(kill(run.Pid(), GetParam()), 0);
    const CliOutcome outcome = run.Finish(std::chrono::seconds(30));

    EXPECT_FALSE(outcome.timedOut) << "kelvo-cli waited for the stopped copy";
    EXPECT_EQ(outcome.exitStatus, 128 + GetParam());
    EXPECT_EQ(outcome.err.find("was killed"), std::string::npos) << outcome.err;
    for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
    EXPECT_EQ(FolderCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StopSignals, StoppedCopyTest, testing::Values(SIGTERM, SIGINT));

// A copy that does not answer is killed and named: past the run length and
// its margin while nothing stops the call (a SIGSTOP), a few seconds after a
// stop signal when even SIGCONT does not wake it (a debugger holds it). Its
// folder goes with it.
TEST_F(CopiesRunTest, ACopyThatDoesNotAnswerIsKilledAndNamed) {
    const struct {
        const char* what;
        const char* seconds;
        int stopSignal;  // 0: none
        std::string message;
        int exitStatus;
    } cases[] = {
        {"stopped, no stop signal", "1", 0,
         " of 3 did not end within 21 seconds, so it was killed\n", 1},
        {"held, then SIGTERM", "60", SIGTERM,
         " of 3 did not stop within 5 seconds, so it was killed\n", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliProcess run({"cpu", "--copies", "3", "--seconds", c.seconds}, {{"TMPDIR", Temporary()}});
        ASSERT_TRUE(WaitForCopies(run, 3));
        const std::vector<pid_t> copies = ChildrenOf(run.Pid());
        ASSERT_TRUE(WaitForWorkers(copies));
        std::optional<HeldByTracer> held;
        if (c.stopSignal == 0) {
            ASSERT_EQ(kill(copies[1], SIGSTOP), 0);
        } else {
            held.emplace(copies[1], std::chrono::seconds(40));
            if (!held->Error().empty()) GTEST_SKIP() << held->Error();
            ASSERT_EQ(kill(run.Pid(), c.stopSignal), 0);
        }
        const CliOutcome outcome = run.Finish(std::chrono::seconds(40));

        EXPECT_FALSE(outcome.timedOut) << "kelvo-cli waited for the copy";
        EXPECT_EQ(outcome.exitStatus, c.exitStatus) << outcome.err;
        EXPECT_NE(outcome.err.find("kelvo-cli: copy 2" + c.message), std::string::npos)
            << outcome.err;
        EXPECT_EQ(outcome.out, "");
        for (pid_t copy : copies) EXPECT_FALSE(Exists(copy)) << copy;
        EXPECT_EQ(FolderCount(), 0u);
    }
}

// Gone, or a zombie that has ended and waits for its new parent to reap it.
bool Ended(pid_t pid) {
    const std::string stat = ProcessStat(std::to_string(pid));
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close, 4, ") Z ") == 0;
}

TEST_F(CopiesRunTest, CopiesWhoseParentIsKilledStopAndRemoveTheirFolders) {
    CliProcess run({"cpu", "--copies", "2", "--seconds", "20"}, {{"TMPDIR", Temporary()}});
    ASSERT_TRUE(WaitForCopies(run, 2));
    const std::vector<pid_t> copies = ChildrenOf(run.Pid());
    ASSERT_TRUE(WaitForWorkers(copies));
    // SIGKILL cannot be caught, so the parent has no chance to stop its copies or to remove
    // anything. They have to notice its end and clean up themselves.
    ASSERT_EQ(kill(run.Pid(), SIGKILL), 0);
    // Reaps the killed parent; its outcome is of no interest here.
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
    const unsigned usable = json.at("conditions").at("cpu_limits").at("usable");
    EXPECT_EQ(rows.back().at("copies"), usable < 2 ? 1u : usable / 2);
    EXPECT_NE(ReadFile(plot).find("<svg"), std::string::npos);
    fs::remove(plot);
}

// As `taskset -c N` starts it: one CPU of the many online. "all" is then one
// copy, and every run says why it has so few CPUs.
TEST_F(CopiesRunTest, UnderAnAffinityOfOneCpuAllIsOneCopyAndTheRunSaysSo) {
    cpu_set_t ours;
    ASSERT_EQ(sched_getaffinity(0, sizeof ours, &ours), 0);
    if (CPU_COUNT(&ours) < 2) GTEST_SKIP() << "the tests already run on one CPU";
    int cpu = 0;
    while (!CPU_ISSET(cpu, &ours)) ++cpu;
    ChildSetup oneCpu;
    oneCpu.cpus = {cpu};
    const struct {
        std::vector<std::string> arguments;
        const char* list;  // the copies' or the steps' list, or none for a single run
    } kRuns[] = {
        {{"cpu", "--seconds", "0", "--json"}, nullptr},
        {{"fpu", "--copies", "all", "--seconds", "0", "--json"}, "copies"},
        {{"cpu", "--scaling", "--seconds", "0", "--json"}, "scaling"},
    };
    for (const auto& run : kRuns) {
        SCOPED_TRACE(testing::PrintToString(run.arguments));
        const CliOutcome outcome = RunCliProcess(run.arguments, {{"TMPDIR", Temporary()}}, oneCpu);
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
        const nlohmann::json json = nlohmann::json::parse(outcome.out);
        if (run.list) {
            EXPECT_EQ(json.at(run.list).size(), 1u) << json.dump();
        }
        EXPECT_EQ(json.at("conditions").at("cpu_limits").at("usable"), 1);
        EXPECT_EQ(json.at("conditions").at("cpu_limits").at("affinity"), std::to_string(cpu));
        const nlohmann::json& notes = json.at("notes");
        const auto fewer = std::find_if(notes.begin(), notes.end(), [](const nlohmann::json& n) {
            return n.at("key") == "fewer_cpus";
        });
        ASSERT_NE(fewer, notes.end()) << notes.dump();
        EXPECT_EQ(fewer->at("text"),
                  "The run may use only CPU " + std::to_string(cpu) + " of the " +
                      std::to_string(
                          json.at("conditions").at("cpu_limits").at("online").get<unsigned>()) +
                      " online CPUs (its CPU affinity): the test's two workers "
                      "share it, so the score is likely low.");
    }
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
