// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/files/owned_fd.h"

// The folders of the program's own files, reached once when they are chosen
// and held open from then on: every database, lock and current-score file is
// opened in the held folder itself, so that a folder or link swapped in on
// the way later changes nothing.
namespace platform {

enum class HeldSlot {
    Data,           // the databases, and the current-score files by default
    CurrentScores,  // a folder of the current-score files' own, when one is set
};

// Walks to `folder` and holds it in the slot, in place of what the slot
// held; an empty text empties the slot. A folder that cannot be reached
// safely is held as that reason, which every later open in it answers.
void HoldFolder(HeldSlot slot, const std::string& folder);

// A descriptor of the held folder of that path, or nothing when no slot
// holds it; `error` says why a held folder could not be reached.
OwnedFd HeldFolderOf(const std::string& folder, bool& held, std::string& error);

}  // namespace platform
