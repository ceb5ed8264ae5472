// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Whether a server may be there to answer the display $DISPLAY names. Not
// when no display is named or the name is no display's, nor for a local
// display whose sockets are gone: neither the abstract socket is listening
// nor the socket file takes a connection (none there: ENOENT; no server
// behind it: ECONNREFUSED). A display on another host is taken to be there.
bool DisplayServerMayBeThere();

}  // namespace platform
