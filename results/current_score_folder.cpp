// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/current_score_folder.h"

#include <mutex>

#include "platform/files/held_folders.h"
#include "platform/folders/program_folder.h"

namespace {

// Settles where the current-score files live: in the replacement folder, guarded by the mutex, or
// in the program folder while that text is empty. Paths are built afresh on each call, so a new
// folder counts from the next call on.
std::mutex folderLock;
std::string replacementFolder;

}  // namespace

std::string CurrentScoreFolder() {
    {
        std::lock_guard<std::mutex> hold(folderLock);
        if (!replacementFolder.empty()) return replacementFolder;
    }
    return platform::ProgramFolder();
}

void SetCurrentScoreFolder(std::string folder) {
    // Must come before the move below, which takes the text out of `folder`.
    platform::HoldFolder(platform::HeldSlot::CurrentScores, folder);
    std::lock_guard<std::mutex> hold(folderLock);
    replacementFolder = std::move(folder);
}

std::string CurrentScorePath(const Category& category) {
    return CurrentScoreFolder() + "/" + category.currentScoreFile;
}
