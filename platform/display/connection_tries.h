// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/display/display_socket.h"

namespace platform {

// Makes a connection to the display a few times, 10 ms apart, until `connect`
// says it worked: an X server busy with many connections in quick succession,
// or one that resets after its last client has left (xvfb-run's does), refuses
// or drops one now and then. A display that is not there fails every time, so
// a failed try is tried again only while `mayBeThere` says a server may answer.
// False when every try failed.
bool TryConnecting(const std::function<bool()>& connect,
                   const std::function<bool()>& mayBeThere = DisplayServerMayBeThere);

}  // namespace platform
