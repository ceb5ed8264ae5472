#include "platform/display_check.h"

#include <X11/Xlib.h>

#include "platform/x11_display.h"

namespace platform {

bool CanOpenDisplay() {
    // This is the process's first connection, and the 2D test draws from a
    // thread of its own.
    PrepareX11Threads();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace platform
