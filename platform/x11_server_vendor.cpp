// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "platform/display_adapter.h"
#include "platform/x11_display.h"

namespace platform {

// Asks the X server for its vendor string over a brief connection. The string belongs to the
// connection, so it is copied before the close; without a display the answer is nullopt.
std::optional<std::string> XServerVendorName() {
    Display* display = ConnectToDisplay();
    if (!display) return std::nullopt;
    const char* vendor = XServerVendor(display);
    std::optional<std::string> name;
    if (vendor) name = vendor;
    XCloseDisplay(display);
    return name;
}

}  // namespace platform
