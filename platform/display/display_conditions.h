// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What kind of X server draws the 2D test, from the signs it shows every client.
enum class XServerKind {
    Hardware,            // a server on a graphics card's driver
    SoftwareDriver,      // the hardware server with no direct rendering: a framebuffer driver
    VirtualFramebuffer,  // Xvfb, Xephyr and the like: drawn into memory
    Vnc,                 // a VNC server
    XWayland,            // drawn for a Wayland compositor
};

struct DisplayConditions {
    std::string vendor;
    std::vector<std::string> extensions;
    std::vector<std::string> outputs;  // the RANDR outputs' names
    bool waylandSession = false;       // WAYLAND_DISPLAY is set
    XServerKind kind = XServerKind::Hardware;
    int serverPid = 0;  // the server's process when it is local and says so; 0 otherwise
};

// The kind from the vendor string, the extension names, the RANDR outputs'
// names and whether the program runs in a Wayland session.
XServerKind KindOfXServer(const std::string& vendor, const std::vector<std::string>& extensions,
                          const std::vector<std::string>& outputs = {},
                          bool waylandSession = false);

// A stable name for the kind, for the notes and the JSON: "hardware", "software-driver",
// "virtual-framebuffer", "vnc", "xwayland".
const char* XServerKindName(XServerKind kind);

// The conditions of the display $DISPLAY names; none when it cannot be opened.
std::optional<DisplayConditions> ReadDisplayConditions();

}  // namespace platform
