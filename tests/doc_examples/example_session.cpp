// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// Runs shell commands inside a private directory tree and hands back their exit status and output
// lines. The constructor builds the tree, copies the .kvr files in and records what a zero-length
// run says, which Run later takes out of shortened runs. Run prepares what the plan asks for and
// calls Shell, which forks, lets the child become bash with a rebuilt environment, polls until it
// ends and reads the output file. Files stay in the tree between runs, so a later command can read
// what an earlier one wrote. The runs share one output file, truncated each time, so they must not
// overlap.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Variables that would lead a run out of the scratch folder.
const char* const kReplaced[] = {"PATH",   "HOME",          "KELVO_DATA_DIR",
                                 "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes on after the inserted text, so a `to` that contains `from` is not replaced again. `from`
// must not be empty: an empty string is found at every step and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until execve;
// the closing null is the end mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: its own process group, so that a run past its limit is ended
// with everything it started.
[[noreturn]] void Exec(const std::string& folder, const std::string& output,
                       std::vector<std::string> argv, std::vector<std::string> envp) {
    setpgid(0, 0);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit, not exit: the child must not run the parent's exit handlers or flush its copied
    // buffers. The parent sees 127 as the exit status, the same number a shell gives for a command
    // not found.
    if (in < 0 || out < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    // Both streams share one open file and so one write position; errors land among the output in
    // the order written.
    dup2(out, 2);
    close(in);
    close(out);
    std::vector<char*> args = Pointers(argv), env = Pointers(envp);
    execve(args[0], args.data(), env.data());
    _exit(127);
}

// Removes the advice's lines, once, where they stand together.
void Remove(std::vector<std::string>& lines, const std::vector<std::string>& advice) {
    if (advice.empty()) return;
    auto at = std::search(lines.begin(), lines.end(), advice.begin(), advice.end());
    if (at != lines.end()) lines.erase(at, at + static_cast<std::ptrdiff_t>(advice.size()));
}

}  // namespace

ExampleSession::ExampleSession(const std::string& cli, const std::string& base, bool shortRuns)
    : cli_(fs::absolute(cli)), shortRuns_(shortRuns) {
    std::string pattern = (fs::absolute(base) / "doc-examples-XXXXXX").string();
    fs::create_directories(base);
    // mkdtemp fills in the X's in place and makes only the last folder, so `base` has to exist by
    // now. On failure root_ stays empty, Ready() answers false and the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    home_ = root_ + "/home";
    data_ = root_ + "/data";
    tmp_ = root_ + "/tmp";
    work_ = root_ + "/work";
    for (const std::string& folder : {home_, data_, tmp_, work_}) fs::create_directories(folder);
    // Comes before the Shell call below, whose command gets data_ as its data folder. That command
    // drops standard output, so the recorded lines are its standard error.
    CopyDatabases(data_);
    // What a run of no length says to every short run: the document's commands
    // are made short here, so it is this test's, not theirs.
    shortRunAdvice_ =
        Shell("kelvo-cli fpu --seconds 0 >/dev/null", {}, std::chrono::seconds(60)).lines;
}

ExampleSession::~ExampleSession() {
    if (!root_.empty()) fs::remove_all(root_);
}

void ExampleSession::CopyDatabases(const std::string& folder) const {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(cli_).parent_path()))
        if (entry.path().extension() == ".kvr")
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::skip_existing);
}

// Failures come back as false instead of an exception. Files already present under `as` are not
// overwritten but make the copy fail, so each name should be provided once.
bool ExampleSession::Provide(const std::string& folder, const std::string& as) const {
    std::error_code error;
    fs::create_directories(fs::path(work_) / as, error);
    if (!error) fs::copy(folder, fs::path(work_) / as, fs::copy_options::recursive, error);
    return !error;
}

// Replaced names are dropped first and then added anew, so none appears twice; the XDG folders are
// dropped for good. The folder of cli_ leads PATH, so a plain `kelvo-cli` finds that build first.
std::vector<std::string> ExampleSession::Environment(const std::vector<std::string>& unset) const {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e, name = entry.substr(0, entry.find('='));
        const auto dropped = [&](const std::string& n) { return n == name; };
        if (std::none_of(std::begin(kReplaced), std::end(kReplaced), dropped) &&
            std::none_of(unset.begin(), unset.end(), dropped))
            entries.push_back(entry);
    }
    const char* path = std::getenv("PATH");
    entries.push_back("PATH=" + fs::path(cli_).parent_path().string() + ":" +
                      (path ? path : "/usr/bin:/bin"));
    entries.push_back("HOME=" + home_);
    entries.push_back("KELVO_DATA_DIR=" + data_);
    entries.push_back("TMPDIR=" + tmp_);
    return entries;
}

ExampleRun ExampleSession::Shell(const std::string& command, const std::vector<std::string>& unset,
                                 std::chrono::seconds limit) const {
    ExampleRun run;
    const std::string output = root_ + "/output";
    const pid_t pid = fork();
    if (pid == 0) Exec(work_, output, {"/bin/bash", "-c", command}, Environment(unset));
    // Without a child the run keeps its defaults: status -1 and no lines.
    if (pid < 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
        if (ended == 0 && !run.timedOut && std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            // The negative pid addresses the whole group the child made. The loop then goes on
            // until waitpid has collected the child, and timedOut keeps the signal from being sent
            // twice.
            kill(-pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A run ended by a signal, the limit's included, keeps -1.
    if (ended == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.lines = Lines(AsTheUserSees(Contents(output)));
    return run;
}

// Turns the scratch paths back into those a document shows: tmp_ + "/a.json" becomes
// "/tmp/a.json".
std::string ExampleSession::AsTheUserSees(std::string text) const {
    const char* home = std::getenv("HOME");
    ReplaceAll(text, tmp_, "/tmp");
    ReplaceAll(text, home_, home ? home : "~");
    return text;
}

ExampleRun ExampleSession::Run(const CommandPlan& plan, std::chrono::seconds limit) {
    for (const std::string& folder : plan.dataFolders) CopyDatabases(folder);
    const std::string testFile = home_ + "/testfile.tmp";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command starts.
    if (plan.plantTestFile) std::ofstream(testFile) << "left from an earlier run\n";
    ExampleRun run = Shell(plan.shell, plan.unset, limit);
    if (plan.plantTestFile) fs::remove(testFile);
    if (plan.shortened) Remove(run.lines, shortRunAdvice_);
    return run;
}
