#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// The built kelvo-cli, run as a child process with its output caught in files.
struct CliOutcome {
    int exitStatus = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

class CliProcess {
public:
    // Starts kelvo-cli with the arguments; the environment is this process's
    // with the given variables replaced (an empty value removes one).
    CliProcess(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits for the end and answers what it printed.
    CliOutcome Finish();

private:
    pid_t pid_ = -1;
    std::string folder_;
};

// Runs kelvo-cli to its end.
CliOutcome RunCliProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {});

// The folder of the built kelvo-cli: its program folder.
std::string CliProgramFolder();
