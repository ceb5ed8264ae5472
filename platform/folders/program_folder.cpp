// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files/account_home.h"
#include "platform/files/held_folders.h"
#include "platform/folders/user_data_folder.h"
#include "platform/text/translation.h"

namespace platform {

// Settles one folder for the program's writable files and builds paths inside it. Facts about the
// executable, the user and the environment are gathered first, the choice is made from those facts
// alone, and settling then creates and fills the per-user folder if that was chosen. The outcome
// is kept in a static on first use, so later changes to the environment do not move it. A folder
// set as override is consulted before it on every request.
std::string FolderOfExecutable(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    return slash == std::string::npos ? std::string() : executablePath.substr(0, slash);
}

std::string ApplicationNameOf(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A leading dot belongs to the name: ".tool" stays whole, while "tool.v1.bin" loses only
    // ".bin".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        // readlink cuts a long path silently and adds no terminator, so only a result shorter than
        // the buffer is known to be complete; a full buffer is doubled and read again.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

constexpr const char* kDataFolderName = "kelvo-benchmark";

// An absolute path without trailing '/', so that joining adds exactly one;
// empty for a relative or empty path.
std::string AbsoluteBase(std::string path) {
    if (path.empty() || path[0] != '/') return std::string();
    while (!path.empty() && path.back() == '/') path.pop_back();
    // A bare "/" is stripped to nothing too, and so counts as no base.
    return path;
}

std::string HomeOfUser() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    return AccountHomeDirectory();
}

SettledFolder& FolderOverride() {
    static SettledFolder settled;
    return settled;
}

// A folder that could not be made is named with the reason its making failed;
// one that is there but cannot serve, with what is wrong with it.
DataFolderFault FaultOfSettled(const std::string& folder, int makeError) {
    struct stat info {};
    // lstat sees a dangling link as present, so such a name goes on to the check below instead of
    // being reported as not created.
    if (makeError != 0 && lstat(folder.c_str(), &info) != 0)
        return {N_("the data folder %s cannot be created"), makeError, {}};
    // An empty folder stands for the root, since joining a file name adds the '/'.
    return CheckDataFolder(folder.empty() ? "/" : folder);
}

const SettledFolder& SettledForProcess() {
    // A data folder named in the environment is taken as it is; the front
    // ends report it when DataFolderProblem finds it unusable.
    static const SettledFolder settled = [] {
        SettledFolder chosen = DataFolderFromEnvironment().empty()
                                   ? SettleProgramFolder(CurrentFolderFacts())
                                   : SettledFolder{DataFolderFromEnvironment(), {}};
        if (FolderOverride().folder.empty()) HoldFolder(HeldSlot::Data, chosen.folder);
        return chosen;
    }();
    return settled;
}

}  // namespace

std::string InstalledDataFolderOf(const std::string& executableFolder) {
    // Taking the folder of a folder drops its last part; "/bin" becomes "" and gives
    // "/share/kelvo-benchmark".
    return FolderOfExecutable(executableFolder) + "/share/" + kDataFolderName;
}

std::string UserDataFolderOf(const std::string& xdgDataHome, const std::string& home) {
    std::string base = AbsoluteBase(xdgDataHome);
    if (base.empty()) {
        // A relative XDG value such as "data" is passed over: with the home "/home/u/" the result
        // is "/home/u/.local/share/kelvo-benchmark".
        base = AbsoluteBase(home);
        if (base.empty()) return std::string();
        base += "/.local/share";
    }
    return base + "/" + kDataFolderName;
}

std::string ChooseProgramFolder(const FolderFacts& facts) {
    // An install never keeps its data beside the executable, even when the user, root for example,
    // could write there.
    if (facts.executableFolderWritable && !facts.installed) return facts.executableFolder;
    const std::string user = UserDataFolderOf(facts.xdgDataHome, facts.home);
    return user.empty() ? facts.executableFolder : user;
}

std::string ShippedDatabaseFolder(const FolderFacts& facts) {
    return facts.installed ? InstalledDataFolderOf(facts.executableFolder) : facts.executableFolder;
}

FolderFacts CurrentFolderFacts() {
    FolderFacts facts;
    facts.executableFolder = FolderOfExecutable(ExecutablePath());
    // access fails on an empty path, so an executable directly in the root is tested as "/".
    const std::string tested = facts.executableFolder.empty() ? "/" : facts.executableFolder;
    facts.executableFolderWritable = access(tested.c_str(), W_OK) == 0;
    facts.installed = IsFolder(InstalledDataFolderOf(facts.executableFolder));
    const char* xdg = std::getenv("XDG_DATA_HOME");
    facts.xdgDataHome = xdg != nullptr ? xdg : "";
    facts.home = HomeOfUser();
    return facts;
}

SettledFolder SettleProgramFolder(const FolderFacts& facts) {
    const std::string folder = ChooseProgramFolder(facts);
    int makeError = 0;
    if (folder != facts.executableFolder) {
        // Only the per-user folder is made and filled. errno is taken straight after the failure,
        // before another call can change it, and the fault is worked out from it below.
        if (MakePrivateFolder(folder))
            CopyMissingDatabases(ShippedDatabaseFolder(facts), folder);
        else
            makeError = errno;
    }
    return {folder, FaultOfSettled(folder, makeError)};
}

std::string ProgramFolder() {
    const SettledFolder& replacement = FolderOverride();
    // An empty folder means no override; ProgramFolderFault applies the same test, so folder and
    // fault come from the same source.
    if (!replacement.folder.empty()) return replacement.folder;
    return SettledForProcess().folder;
}

DataFolderFault ProgramFolderFault() {
    const SettledFolder& replacement = FolderOverride();
    if (!replacement.folder.empty()) return replacement.fault;
    return SettledForProcess().fault;
}

void SetProgramFolder(std::string folder) {
    SetProgramFolder(SettledFolder{std::move(folder), {}});
}

void SetProgramFolder(SettledFolder settled) {
    FolderOverride() = std::move(settled);
    // The override is stored first because ProgramFolder reads it: a new folder is then the one
    // held, and an empty one brings back the process's settled folder, settling it now if nobody
    // has asked yet.
    HoldFolder(HeldSlot::Data, ProgramFolder());
}

std::string ProgramFilePath(const std::string& fileName) {
    return ProgramFolder() + "/" + fileName;
}

std::string ApplicationName() { return ApplicationNameOf(ExecutablePath()); }

}  // namespace platform
