// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/account_home.h"
#include "platform/data_folder.h"
#include "platform/user_data_folder.h"

namespace platform {

// Decides where the program keeps its writable files and builds paths into that folder.
// CurrentFolderFacts asks the system, ChooseProgramFolder decides from those facts alone, and
// SettleProgramFolder then prepares the chosen folder on disk. ProgramFolder ties them together
// and remembers the outcome for the life of the process, but looks first at the override that
// SetProgramFolder stores. The functions that split or join paths work on text only and do not
// check that anything exists.
std::string FolderOfExecutable(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    return slash == std::string::npos ? std::string() : executablePath.substr(0, slash);
}

std::string ApplicationNameOf(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A dot in first place belongs to a hidden file's name and is kept: ".tool" stays whole, while
    // "tool.v2.bin" becomes "tool.v2".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        // readlink cuts a long path without an error and adds no closing zero. A completely filled
        // buffer may therefore hold a cut path, so it is doubled and read again.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

constexpr const char* kDataFolderName = "kelvo-benchmark";

// An absolute path without trailing '/', so that joining adds exactly one;
// empty for a relative or empty path.
std::string AbsoluteBase(std::string path) {
    // A path of slashes alone also ends up empty below, so "/" counts as no base.
    if (path.empty() || path[0] != '/') return std::string();
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// A HOME that is set but empty is treated like an unset one.
std::string HomeOfUser() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    return AccountHomeDirectory();
}

// The text lives inside the function so that it is constructed on first use, even by a call made
// while other globals are being initialised. Callers change it through the reference.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

// Applied to a folder, FolderOfExecutable gives its parent: "/opt/kelvo/bin" leads to
// "/opt/kelvo/share/kelvo-benchmark".
std::string InstalledDataFolderOf(const std::string& executableFolder) {
    return FolderOfExecutable(executableFolder) + "/share/" + kDataFolderName;
}

std::string UserDataFolderOf(const std::string& xdgDataHome, const std::string& home) {
    std::string base = AbsoluteBase(xdgDataHome);
    // With "data" and "/home/u/" the relative first path is dropped and the result is
    // "/home/u/.local/share/kelvo-benchmark".
    if (base.empty()) {
        base = AbsoluteBase(home);
        if (base.empty()) return std::string();
        base += "/.local/share";
    }
    return base + "/" + kDataFolderName;
}

std::string ChooseProgramFolder(const FolderFacts& facts) {
    // Being writable is not enough: root can write an install's bin folder, and the data must not
    // land there.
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
    // An executable directly in "/" has an empty folder text, and access fails on an empty path,
    // so the root itself is tested.
    const std::string tested = facts.executableFolder.empty() ? "/" : facts.executableFolder;
    facts.executableFolderWritable = access(tested.c_str(), W_OK) == 0;
    facts.installed = IsFolder(InstalledDataFolderOf(facts.executableFolder));
    const char* xdg = std::getenv("XDG_DATA_HOME");
    facts.xdgDataHome = xdg != nullptr ? xdg : "";
    facts.home = HomeOfUser();
    return facts;
}

std::string SettleProgramFolder(const FolderFacts& facts) {
    const std::string folder = ChooseProgramFolder(facts);
    // Copying waits until the folder is ready. If it cannot be made, its name is still returned,
    // and the failure shows when a file is written there.
    if (folder != facts.executableFolder && MakePrivateFolder(folder))
        CopyMissingDatabases(ShippedDatabaseFolder(facts), folder);
    return folder;
}

std::string ProgramFolder() {
    const std::string& folder = FolderOverride();
    if (!folder.empty()) return folder;
    // A data folder named in the environment is taken as it is; the front
    // ends report it when DataFolderProblem finds it unusable.
    static const std::string settled = DataFolderFromEnvironment().empty()
                                           ? SettleProgramFolder(CurrentFolderFacts())
                                           : DataFolderFromEnvironment();
    return settled;
}

void SetProgramFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string ProgramFilePath(const std::string& fileName) {
    // An empty folder gives "/name", which is right for an executable in the root folder.
    return ProgramFolder() + "/" + fileName;
}

std::string ApplicationName() { return ApplicationNameOf(ExecutablePath()); }

}  // namespace platform
