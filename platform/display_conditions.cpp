// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_conditions.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/display_reading.h"

namespace platform {

namespace {

bool Has(const std::vector<std::string>& extensions, const char* name) {
    return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
}

// The peer of a local connection is the server process itself.
int ServerPid(xcb_connection_t* connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const int socket = xcb_get_file_descriptor(connection);
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
    return peer.pid > 0 ? peer.pid : 0;
}

std::string VendorOf(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return std::string(xcb_setup_vendor(setup), xcb_setup_vendor_length(setup));
}

std::vector<std::string> ExtensionsOf(xcb_connection_t* connection) {
    std::vector<std::string> names;
    xcb_list_extensions_reply_t* reply =
        xcb_list_extensions_reply(connection, xcb_list_extensions(connection), nullptr);
    if (reply == nullptr) return names;
    for (auto name = xcb_list_extensions_names_iterator(reply); name.rem > 0; xcb_str_next(&name))
        names.emplace_back(xcb_str_name(name.data), xcb_str_name_length(name.data));
    std::free(reply);
    return names;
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
    // The reading often comes just after the 2D test's checks have closed
    // their connections, when a server such as xvfb-run's resets.
    DisplayConditions conditions;
    const bool read = ReadFromDisplay([&conditions](xcb_connection_t* connection) {
        conditions.vendor = VendorOf(connection);
        conditions.extensions = ExtensionsOf(connection);
        conditions.serverPid = ServerPid(connection);
    });
    if (!read) return std::nullopt;
    conditions.kind = KindOfXServer(conditions.vendor, conditions.extensions);
    return conditions;
}

}  // namespace platform
