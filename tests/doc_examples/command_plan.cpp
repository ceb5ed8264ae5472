// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_plan.h"

#include <regex>

namespace {

// What a command's comment says the machine is like when it runs.
struct Setup {
    const char* comment;
    std::vector<std::string> unset;
    bool plantTestFile;
};

const Setup kSetups[] = {
    {"no display", {"DISPLAY", "WAYLAND_DISPLAY"}, false},
    {"something already at ~/testfile.tmp", {}, true},
};

// Documented commands that this test does not run, and why.
struct NotRun {
    const char* pattern;
    const char* reason;
};

const NotRun kNotRun[] = {
    {R"(--partition[= ][D-Z]\b)",
     "its test file would go on another partition of this machine, outside the scratch folder"},
};

// Commands whose exit status can be a verdict on what the runs measured.
struct Verdict {
    const char* pattern;
    int status;
};

const Verdict kVerdicts[] = {
    {R"(\bcompare\b.*--fail-if-slower)", 3},
};

constexpr int kDefaultSeconds = 30;
constexpr char kShortSeconds[] = "--seconds 2";

// Takes the text after a # that follows white space: "kelvo-cli hdd  # no display" gives "no
// display", which must equal a known setup exactly. An unknown comment becomes a fault, so that
// the command is not run on a machine set up wrongly. Without a comment the plan stays as it is.
void ApplyComment(const std::string& command, CommandPlan& plan) {
    static const std::regex comment(R"(\s#\s*(.*\S)\s*$)");
    std::smatch found;
    if (!std::regex_search(command, found, comment)) return;
    for (const Setup& setup : kSetups) {
        if (found[1] != setup.comment) continue;
        plan.unset = setup.unset;
        plan.plantTestFile = setup.plantTestFile;
        return;
    }
    plan.fault = "no setup is known for the comment \"# " + found[1].str() + "\"";
}

// Changes the first --seconds, or adds one right after the test's name: "kelvo-cli cpu --json"
// becomes "kelvo-cli cpu --seconds 2 --json". A documented 60 becomes 2 and counts as shortened; a
// documented 5 also becomes 2 but does not, being below 30 already.
void MakeShort(CommandPlan& plan) {
    static const std::regex test(R"(\bkelvo-cli (cpu|fpu|2d|hdd|all)\b)");
    static const std::regex seconds(R"(--seconds[= ](\d+))");
    std::smatch found;
    if (!std::regex_search(plan.shell, found, test)) return;
    std::smatch length;
    if (std::regex_search(plan.shell, length, seconds)) {
        // Both matches point into plan.shell, so they must be used before it is assigned.
        plan.shortened = std::stoi(length[1].str()) >= kDefaultSeconds;
        plan.shell = length.prefix().str() + kShortSeconds + length.suffix().str();
    } else {
        plan.shortened = true;
        plan.shell =
            found.prefix().str() + found.str() + " " + kShortSeconds + found.suffix().str();
    }
}

// Keeps only folders below the scratch tmp/, so it has to run after /tmp was replaced in
// plan.shell.
void FindDataFolders(CommandPlan& plan, const std::string& scratchTmp) {
    static const std::regex dataDir(R"(--data-dir[= ](\S+))");
    for (std::sregex_iterator i(plan.shell.begin(), plan.shell.end(), dataDir), end; i != end;
         ++i) {
        const std::string folder = (*i)[1].str();
        if (folder.compare(0, scratchTmp.size(), scratchTmp) == 0)
            plan.dataFolders.push_back(folder);
    }
}

}  // namespace

// The patterns and the comment are matched against the command as documented; the later steps each
// work on the shell text the step before left. A command not to be run still gets a full plan.
CommandPlan PlanCommand(const std::string& command, const std::string& scratchTmp, bool shortRuns) {
    CommandPlan plan;
    for (const NotRun& notRun : kNotRun)
        if (std::regex_search(command, std::regex(notRun.pattern))) plan.notRun = notRun.reason;
    for (const Verdict& verdict : kVerdicts)
        if (std::regex_search(command, std::regex(verdict.pattern)))
            plan.verdicts.push_back(verdict.status);
    ApplyComment(command, plan);
    // Matches /tmp only as a whole leading folder: "--data-dir=/tmp/db" is redirected,
    // "/var/tmp/db" and "/tmpfile" are not.
    static const std::regex tmp(R"re((^|[\s='"])/tmp(/|\s|$))re");
    plan.shell = std::regex_replace(command, tmp, "$1" + scratchTmp + "$2");
    if (shortRuns) MakeShort(plan);
    FindDataFolders(plan, scratchTmp);
    return plan;
}
