// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/held_folders.h"
#include "platform/files/path_walk.h"
#include "platform/text/error_text.h"
#include "platform/text/translation.h"

namespace platform {

// Judges whether a folder can hold the program's data and words what stops it. The check works
// through a descriptor, one already held for that path or one walked to now, so the permissions
// tested belong to the folder that was reached. Its result pairs a sentence holding one %s with an
// errno value or a reason, and that pair is turned into English text separately, without another
// look at the disk.
std::string DataFolderFromEnvironment() {
    const char* value = std::getenv(kDataFolderVariable);
    return value != nullptr ? value : "";
}

namespace {

// The held folder of that path, else the folder walked to now.
OwnedFd ReachedFolder(const std::string& folder, std::string& reason) {
    bool held = false;
    OwnedFd fd = HeldFolderOf(folder, held, reason);
    // A held path is answered by its hold even when the descriptor is not open; only a path that
    // is not held is walked.
    return held ? std::move(fd) : OpenWalkedFolder(folder, reason);
}

// Whether the walk ends at something other than a folder, rather than
// failing on the way.
bool IsLastPartNotFolder(const std::string& folder) {
    std::string ignored;
    const std::optional<WalkedPlace> place = WalkPath(folder, true, ignored);
    struct stat status {};
    return place &&
           fstatat(place->folder.Get(), place->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(status.st_mode);
}

}  // namespace

DataFolderFault CheckDataFolder(const std::string& folder) {
    std::string reason;
    const OwnedFd fd = ReachedFolder(folder, reason);
    if (!fd.IsOpen()) {
        if (errno == ENOENT) return {N_("the data folder %s does not exist"), 0, {}};
        // ENOTDIR also arises when a file sits in the middle of the path, as in /a/file/data, so
        // the last part is looked at before the folder itself gets the blame.
        if (errno == ENOTDIR && reason == ErrorText(ENOTDIR) && IsLastPartNotFolder(folder))
            return {N_("the data folder %s is not a folder"), 0, {}};
        if (errno != 0) return {N_("the data folder %s cannot be reached"), errno, {}};
        // With errno 0 there is no system error to name, so the reason alone explains the refusal.
        return {N_("the data folder %s cannot be reached safely"), 0, reason};
    }
    if (faccessat(fd.Get(), ".", R_OK | W_OK | X_OK, 0) != 0)
        return {N_("the data folder %s cannot be written"), errno, {}};
    return {};
}

std::string DataFolderFaultText(const std::string& folder, const DataFolderFault& fault) {
    if (fault.sentence == nullptr) return {};
    std::string text = fault.sentence;
    // The sentence must contain %s: replace throws when find comes back with npos.
    text.replace(text.find("%s"), 2, folder);
    if (!fault.reason.empty()) return text + ": " + fault.reason;
    return fault.error == 0 ? text : text + ": " + ErrorText(fault.error);
}

std::string DataFolderProblem(const std::string& folder) {
    return DataFolderFaultText(folder, CheckDataFolder(folder));
}

}  // namespace platform
