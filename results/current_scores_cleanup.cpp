// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/current_scores_cleanup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <optional>

#include "platform/files/file_lock.h"
#include "platform/files/file_reach.h"
#include "platform/files/import_lock.h"
#include "results/categories.h"
#include "results/current_score_folder.h"

namespace {

// Every instance must be able to open the file; a read-only open locks too.
constexpr mode_t kInstancesMode = 0644;

std::mutex writtenLock;
std::map<std::string, platform::FileIdentity> writtenFiles;
platform::OwnedFd instances;

// Whether this process is the only instance left: the exclusive lock is had
// only once every other instance's shared lock is gone.
bool IsLastInstance() {
    return instances.IsOpen() && flock(instances.Get(), LOCK_EX | LOCK_NB) == 0;
}

// Removes the file at `path` when it is a regular file with one link, in its
// folder as reached, and, when `written` is given, only while it is still
// that file. Between the look and the unlink another file could take the
// name; the system offers no removal bound to an inode, so the gap is kept
// as small as two calls in a folder held open.
void DeleteIfStill(const std::string& path, const platform::FileIdentity* written) {
    std::string error;
    const std::optional<platform::ReachedPlace> place =
        platform::ReachPlace(path, platform::LinkRule::Never, error);
    if (!place || !place->exists || !platform::UnwritableFile(place->status).empty()) return;
    if (written && platform::IdentityIn(place->folder.Get(), place->name) != *written) return;
    unlinkat(place->folder.Get(), place->name.c_str(), 0);
}

}  // namespace

void JoinCurrentScoreInstances() {
    const std::string path = CurrentScoreFolder() + "/" + kInstancesLockFile;
    std::string error;
    platform::OwnedFd fd(platform::OpenSharedLockFile(path, kInstancesMode, error));
    if (!fd.IsOpen() || !platform::LockWithin(fd.Get(), platform::LockKind::Shared)) return;
    std::lock_guard<std::mutex> hold(writtenLock);
    instances = std::move(fd);
}

void NoteWrittenCurrentScore(const std::string& path, const platform::FileIdentity& written) {
    std::lock_guard<std::mutex> hold(writtenLock);
    writtenFiles[path] = written;
}

void DeleteCurrentScoreFiles() {
    std::lock_guard<std::mutex> hold(writtenLock);
    const bool last = IsLastInstance();
    for (const Category& category : Categories()) {
        const std::string path = CurrentScorePath(category);
        const auto written = writtenFiles.find(path);
        if (last)
            DeleteIfStill(path, nullptr);
        else if (written != writtenFiles.end())
            DeleteIfStill(path, &written->second);
        if (written != writtenFiles.end()) writtenFiles.erase(written);
    }
    instances.Reset();
}
