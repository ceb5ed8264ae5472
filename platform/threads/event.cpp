// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/threads/event.h"

namespace platform {

void Event::Set() {
    // Notified under the lock: a waiter that sees the flag may destroy the
    // event at once (a worker's request lives on its stack), so the condition
    // variable must not be touched after the lock is released.
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    changed_.notify_all();
}

bool Event::IsSet() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
}

void Event::Wait() const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
}

bool Event::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return set_; });
}

}  // namespace platform
