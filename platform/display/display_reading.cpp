// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_reading.h"

#include <xcb/xcb.h>

#include "platform/display/connection_tries.h"
#include "platform/display/pipe_signal_hold.h"

namespace platform {

// Opens a connection for each try, runs the callback only if it is sound, and checks it again
// afterwards; a break in between fails the try, so the callback may run more than once.
bool ReadFromDisplay(const std::function<void(xcb_connection_t*)>& read) {
    const PipeSignalHold hold;
    return TryConnecting([&read] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) read(connection);
        const bool whole = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return whole;
    });
}

}  // namespace platform
