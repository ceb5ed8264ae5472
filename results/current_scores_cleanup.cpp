// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/current_scores_cleanup.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "results/categories.h"
#include "results/current_score_folder.h"

namespace {

std::mutex writtenLock;
std::map<std::string, platform::FileIdentity> writtenFiles;

}  // namespace

void NoteWrittenCurrentScore(const std::string& path, const platform::FileIdentity& written) {
    std::lock_guard<std::mutex> hold(writtenLock);
    writtenFiles[path] = written;
}

void DeleteCurrentScoreFiles() {
    std::lock_guard<std::mutex> hold(writtenLock);
    for (const Category& category : Categories()) {
        const std::string path = CurrentScorePath(category);
        const auto written = writtenFiles.find(path);
        if (written == writtenFiles.end()) continue;
        // Between this look and the unlink another file could take the name;
        // the system offers no removal bound to an inode, so the gap is kept
        // as small as two calls.
        if (platform::IdentityAt(path) == written->second) unlink(path.c_str());
        writtenFiles.erase(written);
    }
}
