#include "platform/display_check.h"

#include <X11/Xlib.h>

namespace platform {

bool CanOpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace platform
