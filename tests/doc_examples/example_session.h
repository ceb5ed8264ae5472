// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "command_plan.h"

// What one documented command printed, standard output and error as a
// terminal shows them, with the scratch folder's paths as the user's.
struct ExampleRun {
    int exitStatus = -1;  // -1 when it did not exit normally
    bool timedOut = false;
    std::vector<std::string> lines;
};

// A scratch folder in which documented commands run one after another, as a
// user would type them: its own home folder (partition C), data folder (a
// copy of the shipped databases), /tmp and working folder. Removed at the end.
class ExampleSession {
public:
    // `cli` is the built kelvo-cli, its folder holding the shipped databases;
    // the scratch folder goes under `base`.
    ExampleSession(const std::string& cli, const std::string& base, bool shortRuns);
    ~ExampleSession();
    ExampleSession(const ExampleSession&) = delete;
    ExampleSession& operator=(const ExampleSession&) = delete;

    bool Ready() const { return !root_.empty(); }
    const std::string& Tmp() const { return tmp_; }
    bool ShortRuns() const { return shortRuns_; }
    ExampleRun Run(const CommandPlan& plan, std::chrono::seconds limit);
    // Copies `folder` into the commands' working folder under the name
    // `as`, for examples whose output must not depend on the machine: they
    // read files the documents ship instead of runs made on the spot.
    bool Provide(const std::string& folder, const std::string& as) const;

private:
    ExampleRun Shell(const std::string& command, const std::vector<std::string>& unset,
                     std::chrono::seconds limit) const;
    std::vector<std::string> Environment(const std::vector<std::string>& unset) const;
    std::string AsTheUserSees(std::string text) const;
    void CopyDatabases(const std::string& folder) const;

    std::string cli_, root_, home_, data_, tmp_, work_;
    bool shortRuns_;
    std::vector<std::string> shortRunAdvice_;
};
