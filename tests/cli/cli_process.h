// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The built kelvo-cli, run as a child process with its output caught in files.
struct CliOutcome {
    int exitStatus = -1;    // -1 when it did not exit normally
    int endSignal = 0;      // the signal that ended it, when one did
    bool timedOut = false;  // it was killed for running past the test's limit
    std::string out;
    std::string err;
};

// Where the child's standard output goes, and the signals it starts with
// ignored, as a shell's `nohup` or `&` leaves them.
struct ChildSetup {
    enum class Output { File, DevFull, Closed, ClosedPipe };
    Output output = Output::File;  // only File is caught in CliOutcome::out
    std::vector<int> ignoredSignals;
    std::string program;  // a copy of kelvo-cli elsewhere; empty for the built one
    // A folder to run in as the root, as a chroot does, with its own /proc
    // mounted in a mount namespace of the child's own; the folder must hold
    // kelvo-cli at its path here, and what it needs to start (root only).
    // Exit status 125: this process's mounts cannot be made private.
    std::string root;
    // The largest file it may write, as `ulimit -f` sets it; a write past it
    // fails with EFBIG.
    std::optional<rlim_t> fileSizeLimit;
    // The most address space it may take, as `ulimit -v` sets it; an
    // allocation past it fails.
    std::optional<rlim_t> addressSpaceLimit;
    // It runs as the other user of support/other_user.h (its caught output
    // is opened before).
    bool asOtherUser = false;
    std::string workingFolder;  // where it starts; empty: where this process is
    std::vector<int> cpus;      // the CPU affinity it starts with, as taskset sets it; {}: ours
};

class CliProcess {
public:
    // Starts kelvo-cli with the arguments; the environment is this process's
    // with the given variables replaced (an empty value removes one).
    CliProcess(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {},
               const ChildSetup& setup = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits for the end, killing the process once the limit has passed, and
    // answers what it printed.
    CliOutcome Finish(std::chrono::seconds limit = kLimit);

    // Long enough for any run the tests start; a hang fails instead of stalling them.
    static constexpr std::chrono::seconds kLimit{120};

private:
    pid_t pid_ = -1;
    std::string folder_;
};

// Runs kelvo-cli to its end.
CliOutcome RunCliProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {},
                         const ChildSetup& setup = {});

// Empty when `kelvo-cli partitions`, with HOME set to the folder, offers it
// as drive C; else why not, in kelvo-cli's own words, for a test's skip.
std::string WhyNotDriveC(const std::string& home);

// The folder of the built kelvo-cli: its program folder.
std::string CliProgramFolder();
