// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_conditions.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::XServerKind;

// Extension lists as the servers give them, cut to the names that matter and a few others.
const std::vector<std::string> kXorg = {
    "BIG-REQUESTS", "DRI2", "DRI3", "GLX", "RANDR", "XFree86-DGA", "XFree86-VidModeExtension",
    "XVideo"};
const std::vector<std::string> kXorgFbdev = {"BIG-REQUESTS", "GLX", "RANDR", "XFree86-DGA",
                                             "XFree86-VidModeExtension"};
const std::vector<std::string> kXvfb = {"BIG-REQUESTS", "Composite", "GLX", "RANDR", "XVideo"};
const std::vector<std::string> kXwayland = {"DRI3", "GLX", "RANDR", "XFree86-VidModeExtension",
                                            "XWAYLAND"};
const std::vector<std::string> kXvnc = {"GLX", "RANDR", "VNC-EXTENSION"};

TEST(XServerKind, TheSignsEveryClientSeesNameTheServer) {
    const struct {
        const char* vendor;
        const std::vector<std::string>& extensions;
        XServerKind kind;
    } kCases[] = {
        {"The X.Org Foundation", kXorg, XServerKind::Hardware},
        {"The X.Org Foundation", kXorgFbdev, XServerKind::SoftwareDriver},
        {"The X.Org Foundation", kXvfb, XServerKind::VirtualFramebuffer},
        {"The X.Org Foundation", kXwayland, XServerKind::XWayland},
        {"The X.Org Foundation", kXvnc, XServerKind::Vnc},
        // Older VNC servers carry no extension but their name.
        {"TightVNC Group", kXvfb, XServerKind::Vnc},
        {"Other vendor", {}, XServerKind::VirtualFramebuffer},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.extensions));
        EXPECT_EQ(platform::KindOfXServer(c.vendor, c.extensions), c.kind);
    }
}

// The tests run under xvfb-run: the live reading must see Xvfb for what it is.
TEST(XServerKind, TheTestsXvfbIsSeenAsVirtualAndItsProcessFound) {
    const auto conditions = platform::ReadDisplayConditions();
    if (!conditions) GTEST_SKIP() << "no display";
    ASSERT_GT(conditions->serverPid, 0) << "a local server is its connection's peer";
    std::string server;
    std::ifstream("/proc/" + std::to_string(conditions->serverPid) + "/comm") >> server;
    if (server != "Xvfb") GTEST_SKIP() << "the display is not Xvfb but " << server;
    EXPECT_EQ(conditions->kind, XServerKind::VirtualFramebuffer);
    EXPECT_FALSE(conditions->extensions.empty());
}

}  // namespace
