// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/connection_tries.h"

#include <chrono>
#include <thread>

namespace platform {

// Tries to connect up to five times and pauses only between tries, so a server that keeps refusing
// costs four pauses, about 40 ms, beyond the tries themselves.
bool TryConnecting(const std::function<bool()>& connect, const std::function<bool()>& mayBeThere) {
    constexpr int kTries = 5;
    constexpr auto kPause = std::chrono::milliseconds(10);
    for (int attempt = 1;; ++attempt) {
        if (connect()) return true;
        if (attempt == kTries || !mayBeThere()) return false;
        std::this_thread::sleep_for(kPause);
    }
}

}  // namespace platform
