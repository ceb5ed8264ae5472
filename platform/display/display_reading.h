// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

struct xcb_connection_t;

namespace platform {

// Reads what it needs from the default display over a short connection of
// its own. The X protocol library is used here rather than Xlib, which ends
// the process when a server drops a connection while it is being made; a
// server that resets after its last client has left (xvfb-run's does) drops
// new ones now and then, so a dropped or refused connection is tried again
// a few times. False when each try failed; whatever the reading filled in
// then is not to be trusted.
bool ReadFromDisplay(const std::function<void(xcb_connection_t*)>& read);

}  // namespace platform
