// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_plan.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Checks the plans PlanCommand makes from documented command lines; no test here runs the
// resulting shell text. The table holds commands that can be run, each with the plan expected for
// short runs and "/s/tmp" as the scratch folder. The tests after it cover exit codes that count as
// verdicts, runs kept at full length, and commands that are refused or not understood.
struct PlanCase {
    std::string command;
    std::string shell;  // as run, short, with /s/tmp for /tmp
    bool shortened;
    Names unset;
    bool plantTestFile;
    Names dataFolders;
};

// The rows pair up rules with their limits. A length is added where none is given, and both
// `--seconds 10` and `--seconds=45` become `--seconds 2`, yet --version and partitions get none.
// Rows with 2>/dev/null expect shortened to be false although their length changes: the advice Run
// would strip never reaches the output. A trailing comment stays in the shell text and also
// selects a setup, such as unset display variables or a planted test file. /tmpfile and /var/tmp/x
// stay as they are, since only /tmp as a whole leading folder is replaced.
const PlanCase kPlanCases[] = {
    {"kelvo-cli cpu", "kelvo-cli cpu --seconds 2", true, {}, false, {}},
    {"kelvo-cli fpu --seconds 10 --json 2>/dev/null",
     "kelvo-cli fpu --seconds 2 --json 2>/dev/null",
     false,
     {},
     false,
     {}},
    {"kelvo-cli hdd --seconds=45 --save run1",
     "kelvo-cli hdd --seconds 2 --save run1",
     true,
     {},
     false,
     {}},
    {"xvfb-run -a kelvo-cli 2d", "xvfb-run -a kelvo-cli 2d --seconds 2", true, {}, false, {}},
    {"kelvo-cli all --seconds 5 2>/dev/null      # no display",
     "kelvo-cli all --seconds 2 2>/dev/null      # no display",
     false,
     {"DISPLAY", "WAYLAND_DISPLAY"},
     false,
     {}},
    {"kelvo-cli hdd          # something already at ~/testfile.tmp",
     "kelvo-cli hdd --seconds 2          # something already at ~/testfile.tmp",
     true,
     {},
     true,
     {}},
    {"kelvo-cli --version", "kelvo-cli --version", false, {}, false, {}},
    {"kelvo-cli partitions", "kelvo-cli partitions", false, {}, false, {}},
    {"kelvo-cli database CPU --data-dir /tmp/lab",
     "kelvo-cli database CPU --data-dir /s/tmp/lab",
     false,
     {},
     false,
     {"/s/tmp/lab"}},
    {"kelvo-cli cpu --seconds 5 --openmetrics /tmp/kelvo-cpu.prom 2>/dev/null >/dev/null",
     "kelvo-cli cpu --seconds 2 --openmetrics /s/tmp/kelvo-cpu.prom 2>/dev/null >/dev/null",
     false,
     {},
     false,
     {}},
    {"cat /tmp/kelvo-cpu.prom", "cat /s/tmp/kelvo-cpu.prom", false, {}, false, {}},
    {"cat /tmpfile /var/tmp/x", "cat /tmpfile /var/tmp/x", false, {}, false, {}},
};

TEST(PlanCommand, RunsTheDocumentedCommandShortInTheScratchFolder) {
    for (const PlanCase& c : kPlanCases) {
        const CommandPlan plan = PlanCommand(c.command, "/s/tmp", true);
        // EXPECT lets the loop go on after a mismatch, and the command in the message tells which
        // row failed.
        EXPECT_EQ(plan.shell, c.shell) << c.command;
        EXPECT_EQ(plan.shortened, c.shortened) << c.command;
        EXPECT_EQ(plan.unset, c.unset) << c.command;
        EXPECT_EQ(plan.plantTestFile, c.plantTestFile) << c.command;
        EXPECT_EQ(plan.dataFolders, c.dataFolders) << c.command;
        // A command that cannot be run or set up does not belong in the table; it would fail here.
        EXPECT_TRUE(plan.notRun.empty() && plan.fault.empty()) << c.command;
    }
}

// Status 3 is expected as a verdict for compare with --fail-if-slower, in either spelling and at
// either end of the line. Without the option the list is empty, even for compare.
TEST(PlanCommand, TakesAGatesVerdictForTheCommandWorking) {
    const struct {
        const char* command;
        std::vector<int> verdicts;
    } cases[] = {
        {"kelvo-cli compare --fail-if-slower 5 before.json after.json", {3}},
        {"kelvo-cli compare before.json after.json --fail-if-slower=5", {3}},
        {"kelvo-cli compare before.json after.json", {}},
        {"kelvo-cli cpu --runs 6 --json > before.json", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanCommand(c.command, "/s/tmp", true).verdicts, c.verdicts) << c.command;
}

// With false as the last argument the 10 seconds stay, and since shortened is false too, Run
// leaves the output whole.
TEST(PlanCommand, KeepsTheDocumentedLengthForAFreshRun) {
    const CommandPlan plan = PlanCommand("kelvo-cli cpu --runs 5 --seconds 10", "/s/tmp", false);
    EXPECT_EQ(plan.shell, "kelvo-cli cpu --runs 5 --seconds 10");
    EXPECT_FALSE(plan.shortened);
}

// Two separate answers: notRun gives the reason a command is passed over, fault reports a comment
// with no known setup.
TEST(PlanCommand, SaysWhatItCannotRunOrSetUp) {
    // D and E need a reason in either spelling, while C, the partition of the session's home
    // folder, must give none.
    EXPECT_NE(PlanCommand("kelvo-cli hdd --partition D --json", "/s/tmp", true).notRun, "");
    EXPECT_NE(PlanCommand("kelvo-cli hdd --partition=E", "/s/tmp", true).notRun, "");
    EXPECT_EQ(PlanCommand("kelvo-cli hdd --partition C", "/s/tmp", true).notRun, "");
    EXPECT_EQ(PlanCommand("kelvo-cli cpu    # on a quiet afternoon", "/s/tmp", true).fault,
              "no setup is known for the comment \"# on a quiet afternoon\"");
}

}  // namespace
