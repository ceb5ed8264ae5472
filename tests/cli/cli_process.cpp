// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/other_user.h"

// Runs kelvo-cli or another program as a child process and collects what it printed and how it
// ended. The constructor makes a folder for the run, forks, and in the child redirects the
// standard streams, applies the ChildSetup and calls execve. Finish waits for the end and reads
// the output back from files in that folder, so the program cannot block on a full pipe. The
// destructor finishes a child still running, then removes the folder.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A change replaces the inherited entry, and one with an empty value removes it: {"HOME", "/proc"}
// leaves a single HOME=/proc, {"HOME", ""} leaves none.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (changes.count(entry.substr(0, entry.find('='))) == 0) entries.push_back(entry);
    }
    for (const auto& change : changes)
        if (!change.second.empty()) entries.push_back(change.first + "=" + change.second);
    return entries;
}

// In the child: standard output as the setup asks, the file's descriptor
// being the caught one.
int ChildOutput(ChildSetup::Output output, int file) {
    using Output = ChildSetup::Output;
    if (output == Output::File) return file;
    close(file);
    if (output == Output::DevFull) return open("/dev/full", O_WRONLY);
    // Tells the caller to close descriptor 1.
    if (output == Output::Closed) return -1;
    int ends[2];
    if (pipe(ends) != 0) _exit(127);
    // With no reader left, a write to the pipe raises SIGPIPE, or fails with EPIPE where that
    // signal is ignored.
    close(ends[0]);
    return ends[1];
}

// In the child: the setup's root as its root, with a /proc of its own, as
// in a chroot whose root is not a mount point. The mounts are made private
// first, so that the new /proc never shows outside; where they cannot be
// (this process is in such a chroot already) the child exits with 125.
void EnterRoot(const std::string& root) {
    if (root.empty()) return;
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        _exit(125);
    // /proc is mounted while the path from outside still works. The chdir must follow the chroot,
    // or the working folder would stay outside the new root.
    if (mount("proc", (root + "/proc").c_str(), "proc", 0, nullptr) != 0 ||
        chroot(root.c_str()) != 0 || chdir("/") != 0)
        _exit(126);
}

// The pointers refer into texts, which must outlive them unchanged. execve needs the null at the
// end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& environment,
                       const ChildSetup& setup) {
    std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/run-XXXXXX";
    std::filesystem::create_directories(KELVO_CLI_TEST_ROOT);
    // mkdtemp fills in the pattern in place. On failure folder_ stays empty and no child is
    // started.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;

    std::vector<std::string> argv = {setup.program.empty() ? KELVO_CLI_BINARY : setup.program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = EnvironmentWith(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);
    const std::string outPath = folder_ + "/out", errPath = folder_ + "/err";

    pid_ = fork();
    // The parent leaves here, also when fork failed; the rest runs in the child.
    if (pid_ != 0) return;
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(err, 2);
    const int childOut = ChildOutput(setup.output, out);
    if (childOut >= 0)
        dup2(childOut, 1);
    else
        close(1);
    // Descriptors up to 2 are kept, as an open may have returned one of them. This also skips the
    // -1 of a closed output.
    for (const int fd : {in, err, childOut})
        if (fd > 2) close(fd);
    // An ignored signal stays ignored across execve.
    for (const int signal : setup.ignoredSignals) std::signal(signal, SIG_IGN);
    if (!setup.cpus.empty()) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        for (const int cpu : setup.cpus) CPU_SET(cpu, &cpus);
        if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) _exit(127);
    }
    // Comes after the output files are opened, as their paths lie outside the new root, and before
    // the working folder, which is looked up inside it.
    EnterRoot(setup.root);
    if (!setup.workingFolder.empty() && chdir(setup.workingFolder.c_str()) != 0) _exit(127);
    if (setup.fileSizeLimit) {
        // Without this, a write past the limit would kill the program; now it fails with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    if (setup.addressSpaceLimit) {
        const rlimit limit{*setup.addressSpaceLimit, *setup.addressSpaceLimit};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    // Comes last, since the mounts and chroot above need privileges that the other user may lack.
    if (setup.asOtherUser && !BecomeOtherUser()) _exit(127);
    execve(argvPointers[0], argvPointers.data(), envpPointers.data());
    _exit(127);
}

// Waiting first keeps the folder in place while the child may still write to it.
CliProcess::~CliProcess() {
    if (pid_ > 0) Finish();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

CliOutcome CliProcess::Finish(std::chrono::seconds limit) {
    CliOutcome outcome;
    if (pid_ <= 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
        // Kills once after the deadline; the loop goes on until waitpid has collected the child.
        if (ended == 0 && !outcome.timedOut && std::chrono::steady_clock::now() > deadline) {
            outcome.timedOut = true;
            kill(pid_, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A second call then returns a default outcome and does not wait for a pid that may be reused.
    pid_ = -1;
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.endSignal = WTERMSIG(status);
    outcome.out = Contents(folder_ + "/out");
    outcome.err = Contents(folder_ + "/err");
    return outcome;
}

CliOutcome RunCliProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const ChildSetup& setup) {
    return CliProcess(arguments, environment, setup).Finish();
}

std::string CliProgramFolder() {
    return std::filesystem::path(KELVO_CLI_BINARY).parent_path().string();
}

// Returns an empty string if drive C is offered for this home folder, otherwise a reason that
// includes the program's own message.
std::string WhyNotDriveC(const std::string& home) {
    const CliOutcome partitions = RunCliProcess({"partitions"}, {{"HOME", home}});
    // Drive C is the home folder; sorted by letter, it comes first.
    if (partitions.out.rfind("C: \"", 0) == 0) return {};
    return "the build tree is not on a disk file system: " + partitions.err;
}
