// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_reading.h"

#include <xcb/xcb.h>

#include <chrono>
#include <thread>

#include "platform/pipe_signal_hold.h"

namespace platform {

// Makes up to five tries with 10 ms between them and no pause after the last, so failing costs
// about 40 ms of waiting. A connection that breaks during the callback fails its try, and the
// callback runs again.
bool ReadFromDisplay(const std::function<void(xcb_connection_t*)>& read) {
    constexpr int kTries = 5;
    constexpr auto kPause = std::chrono::milliseconds(10);
    const PipeSignalHold hold;
    for (int attempt = 1;; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) read(connection);
        const bool whole = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        if (whole) return true;
        if (attempt == kTries) return false;
        std::this_thread::sleep_for(kPause);
    }
}

}  // namespace platform
