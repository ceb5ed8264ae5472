// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_check.h"

#include <X11/Xlib.h>

#include "platform/display/display_reading.h"
#include "platform/display/x11_display.h"
#include "platform/text/translation.h"

namespace platform {

bool CanOpenDisplay() {
    // This is the process's first connection, and the 2D test draws from a
    // thread of its own.
    PrepareX11Threads();
    return ReadFromDisplay([](xcb_connection_t*) {});
}

std::string DisplayProblem() {
    const char* name = XDisplayName(nullptr);
    if (name == nullptr || *name == '\0')
        return Translated(N_("No X display is named (DISPLAY is not set)."));
    return Translated(N_("No connection to the X display \"%s\" can be opened."), name);
}

}  // namespace platform
