// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/run_notes.h"
#include "cli_process.h"

namespace {

// Processes that spin on a CPU each while they live.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyProcesses() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> pids_;
};

// What other programs used over a second before the test, in CPUs.
double Background() {
    RunConditions conditions;
    conditions.before = platform::ReadProcessorCounters();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    conditions.after = platform::ReadProcessorCounters();
    return OtherCpus(conditions);
}

nlohmann::json CpuRunNotes(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = {"cpu", "--seconds", "2", "--json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const CliOutcome outcome = RunCliProcess(arguments);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out).at("notes");
}

bool HasNote(const nlohmann::json& notes, const std::string& key) {
    for (const nlohmann::json& note : notes)
        if (note.at("key") == key) return true;
    return false;
}

// The note starts at half a CPU. Sampled a second at a time, the idle
// 15-CPU build machine read 0.00 to 0.04 CPUs of other programs' use:
// half a CPU is over ten times that, so a quiet machine's own noise (a timer,
// a daemon waking) stays clear of it, and one busy program shows. Two busy
// processes are four times the threshold: on any machine with two CPUs or
// more they get well over it, however the scheduler shares the CPUs with the
// run's own two threads.
TEST(OtherLoad, ARunBesideBusyProcessesIsNoted) {
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) GTEST_SKIP() << "one CPU: the run shares it";
    const BusyProcesses busy(2);
    const nlohmann::json notes = CpuRunNotes();
    EXPECT_TRUE(HasNote(notes, "other_load")) << notes.dump();
}

// The quiet run needs a quiet machine, which a shared one is not always: the
// background is sampled before and after the run, and over half the
// threshold either time says another program was busy (a build, another
// test), not that the note is wrong. Parallel copies are the run's own work,
// read by their parent once it has waited for them: never other programs'.
TEST(OtherLoad, TheSameRunOnAQuietMachineIsNotAndNorAreItsOwnCopies) {
    const std::vector<std::string> forms[] = {{}, {"--copies", "4"}};
    for (const std::vector<std::string>& extra : forms) {
        SCOPED_TRACE(extra.empty() ? "a single run" : "four copies");
        const double before = Background();
        if (before > kOtherLoadCpus / 2)
            GTEST_SKIP() << "other programs use " << before << " CPUs: the machine is not quiet";
        const nlohmann::json notes = CpuRunNotes(extra);
        const double after = Background();
        if (after > kOtherLoadCpus / 2)
            GTEST_SKIP() << "other programs began to use " << after << " CPUs during the run";
        EXPECT_FALSE(HasNote(notes, "other_load")) << notes.dump();
    }
}

}  // namespace
