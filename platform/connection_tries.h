// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace platform {

// Makes a connection to the display a few times, 10 ms apart, until `connect`
// says it worked: an X server busy with many connections in quick succession,
// or one that resets after its last client has left (xvfb-run's does), refuses
// or drops one now and then, which a display that is not there does every
// time. False when every try failed.
bool TryConnecting(const std::function<bool()>& connect);

}  // namespace platform
