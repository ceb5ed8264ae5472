// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_conditions.h"

#include <sys/socket.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/display/display_reading.h"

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

// RANDR 1.3 answers the outputs without probing the monitors for changes.
bool HasRandr13(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr == nullptr || !randr->present) return false;
    xcb_randr_query_version_reply_t* version = xcb_randr_query_version_reply(
        connection, xcb_randr_query_version(connection, 1, 3), nullptr);
    if (version == nullptr) return false;
    const bool has = version->major_version > 1 || version->minor_version >= 3;
    std::free(version);
    return has;
}

std::vector<std::string> OutputsOf(xcb_connection_t* connection) {
    std::vector<std::string> names;
    if (!HasRandr13(connection)) return names;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, screen->root), nullptr);
    if (resources == nullptr) return names;
    const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources);
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
    // All the questions first, then the answers: one wait for the server, not one an output.
    std::vector<xcb_randr_get_output_info_cookie_t> questions;
    for (int i = 0; i < count; ++i)
        questions.push_back(
            xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp));
    for (const xcb_randr_get_output_info_cookie_t question : questions) {
        xcb_randr_get_output_info_reply_t* output =
            xcb_randr_get_output_info_reply(connection, question, nullptr);
        if (output == nullptr) continue;
        names.emplace_back(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(output)),
                           xcb_randr_get_output_info_name_length(output));
        std::free(output);
    }
    std::free(resources);
    return names;
}

// "XWAYLAND0", "XWAYLAND1", ...: Xwayland's names for the compositor's outputs.
bool HasXwaylandOutput(const std::vector<std::string>& outputs) {
    const std::string prefix = "XWAYLAND";
    return std::any_of(outputs.begin(), outputs.end(), [&prefix](const std::string& name) {
        return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
               std::all_of(name.begin() + prefix.size(), name.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    });
}

bool InWaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace

// Xwayland has announced itself by an extension since 23.1, and before that
// by the names of its outputs. VNC servers carry their own extension or name
// themselves in the vendor string. The XFree86-VidModeExtension and
// XFree86-DGA extensions come with the hardware server's driver layer only,
// so a server with neither draws into memory. Xwayland has the first without
// the second: in a Wayland session such a server is Xwayland, while an Xvfb
// or Xephyr started there keeps its own kind. Without DRI2 or DRI3 the
// hardware server has no accelerated driver.
XServerKind KindOfXServer(const std::string& vendor, const std::vector<std::string>& extensions,
                          const std::vector<std::string>& outputs, bool waylandSession) {
    if (Has(extensions, "XWAYLAND") || HasXwaylandOutput(outputs)) return XServerKind::XWayland;
    if (Has(extensions, "VNC-EXTENSION") || vendor.find("VNC") != std::string::npos)
        return XServerKind::Vnc;
    if (waylandSession && Has(extensions, "XFree86-VidModeExtension") &&
        !Has(extensions, "XFree86-DGA"))
        return XServerKind::XWayland;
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
        conditions.outputs = OutputsOf(connection);
        conditions.serverPid = ServerPid(connection);
    });
    if (!read) return std::nullopt;
    conditions.waylandSession = InWaylandSession();
    conditions.kind = KindOfXServer(conditions.vendor, conditions.extensions, conditions.outputs,
                                    conditions.waylandSession);
    return conditions;
}

}  // namespace platform
