// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_conditions.h"

#include <X11/Xlib.h>
#include <sys/socket.h>

#include <algorithm>

#include "platform/x11_display.h"

namespace platform {

namespace {

bool Has(const std::vector<std::string>& extensions, const char* name) {
    return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
}

// The peer of a local connection is the server process itself.
int ServerPid(Display* display) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
    return peer.pid > 0 ? peer.pid : 0;
}

}  // namespace

// Xwayland has announced itself by an extension since 23.1; VNC servers carry
// their own extension or name themselves in the vendor string. The
// XFree86-VidModeExtension and XFree86-DGA extensions come with the hardware
// server's driver layer only, so a server with neither draws into memory.
// Without DRI2 or DRI3 the hardware server has no accelerated driver.
XServerKind KindOfXServer(const std::string& vendor, const std::vector<std::string>& extensions) {
    if (Has(extensions, "XWAYLAND")) return XServerKind::XWayland;
    if (Has(extensions, "VNC-EXTENSION") || vendor.find("VNC") != std::string::npos)
        return XServerKind::Vnc;
    if (!Has(extensions, "XFree86-VidModeExtension") && !Has(extensions, "XFree86-DGA"))
        return XServerKind::VirtualFramebuffer;
    if (!Has(extensions, "DRI2") && !Has(extensions, "DRI3")) return XServerKind::SoftwareDriver;
    return XServerKind::Hardware;
}

const char* XServerKindName(XServerKind kind) {
    switch (kind) {
        case XServerKind::Hardware:
            return "hardware";
        case XServerKind::SoftwareDriver:
            return "software-driver";
        case XServerKind::VirtualFramebuffer:
            return "virtual-framebuffer";
        case XServerKind::Vnc:
            return "vnc";
        case XServerKind::XWayland:
            return "xwayland";
    }
    return "hardware";
}

std::optional<DisplayConditions> ReadDisplayConditions() {
    PrepareX11Threads();
    // With the tries: the reading often comes just after the 2D test's checks
    // have closed their connections, when a server such as xvfb-run's resets
    // and drops a new one.
    Display* display = ConnectToDisplay();
    if (!display) return std::nullopt;
    DisplayConditions conditions;
    if (const char* vendor = XServerVendor(display)) conditions.vendor = vendor;
    int count = 0;
    if (char** names = XListExtensions(display, &count)) {
        conditions.extensions.assign(names, names + count);
        XFreeExtensionList(names);
    }
    conditions.serverPid = ServerPid(display);
    XCloseDisplay(display);
    conditions.kind = KindOfXServer(conditions.vendor, conditions.extensions);
    return conditions;
}

}  // namespace platform
