// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// How a documented command is run in a scratch folder: its /tmp paths in the
// scratch folder's tmp/, its run short when asked, and what its comment says
// about the machine set up (`# no display`).
struct CommandPlan {
    std::string shell;               // the command as bash runs it
    std::vector<std::string> unset;  // variables taken out of its environment
    bool plantTestFile = false;      // a file already at ~/testfile.tmp
    // The run was made short from 30 seconds or more: the program's advice on
    // short runs is the test's doing, not the document's.
    bool shortened = false;
    std::vector<std::string> dataFolders;  // --data-dir folders, as copies of the shipped databases
    // Exit statuses besides 0 that are the runs' verdict rather than a fault:
    // what a gate decides hangs on the machine and the moment it ran.
    std::vector<int> verdicts;
    std::string notRun;  // why this test does not run the command
    std::string fault;   // what in the command this test cannot set up
};

// `scratchTmp` takes the place of /tmp; `shortRuns` gives every test a run of
// two seconds (of one, the scaling table's header would say "1 second").
CommandPlan PlanCommand(const std::string& command, const std::string& scratchTmp, bool shortRuns);
