// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/held_folders.h"

#include <fcntl.h>

#include <cerrno>
#include <mutex>

#include "platform/files/path_walk.h"
#include "platform/text/error_text.h"

namespace platform {
namespace {

// Keeps two folders open, one entry per slot, both guarded by one mutex. HoldFolder fills an entry
// with a descriptor, or with the message and errno of a failed walk. HeldFolderOf matches the
// exact path text and answers with a duplicate or that stored failure.
struct Held {
    std::string folder;
    OwnedFd fd;
    std::string error;
    int code = 0;
};

std::mutex heldLock;
Held held[2];

Held& SlotOf(HeldSlot slot) { return held[slot == HeldSlot::Data ? 0 : 1]; }

}  // namespace

void HoldFolder(HeldSlot slot, const std::string& folder) {
    Held reached;
    reached.folder = folder;
    if (!folder.empty()) {
        reached.fd = OpenWalkedFolder(folder, reached.error);
        reached.code = errno;
    }
    // The walk is over by now, so a slow file system does not block lookups.
    std::lock_guard<std::mutex> hold(heldLock);
    SlotOf(slot) = std::move(reached);
}

OwnedFd HeldFolderOf(const std::string& folder, bool& isHeld, std::string& error) {
    std::lock_guard<std::mutex> hold(heldLock);
    for (const Held& slot : held) {
        if (slot.folder.empty() || slot.folder != folder) continue;
        isHeld = true;
        if (!slot.fd.IsOpen()) {
            error = slot.error;
            errno = slot.code;
            return OwnedFd();
        }
        // The caller's duplicate stays open when the slot is refilled.
        OwnedFd copy(fcntl(slot.fd.Get(), F_DUPFD_CLOEXEC, 0));
        if (!copy.IsOpen()) error = ErrorText(errno);
        return copy;
    }
    isHeld = false;
    return OwnedFd();
}

}  // namespace platform
