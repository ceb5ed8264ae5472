// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

std::mutex g_ownMutex;
std::vector<Display*> g_ownDisplays;  // one entry per open connection
XErrorHandler g_previousHandler = nullptr;

bool IsOwn(Display* display) {
    std::lock_guard<std::mutex> lock(g_ownMutex);
    return std::find(g_ownDisplays.begin(), g_ownDisplays.end(), display) != g_ownDisplays.end();
}

// Xlib's default handler ends the process, and the toolkit's handler ignores
// connections it did not open; an error on our window (say, drawing to one
// that has just gone) must do neither to the other connections, so ours are
// answered here and all others passed on unchanged.
int OnXError(Display* display, XErrorEvent* error) {
    if (IsOwn(display)) return 0;
    return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

void InstallErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] { g_previousHandler = XSetErrorHandler(OnXError); });
}

}  // namespace

void PrepareX11Threads() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

_XDisplay* ConnectToDisplay() {
    constexpr int kTries = 5;
    constexpr auto kPause = std::chrono::milliseconds(10);
    for (int attempt = 1;; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        if (attempt == kTries) return nullptr;
        std::this_thread::sleep_for(kPause);
    }
}

_XDisplay* OpenOwnDisplay() {
    PrepareX11Threads();
    Display* display = ConnectToDisplay();
    if (display == nullptr) return nullptr;
    InstallErrorHandler();
    std::lock_guard<std::mutex> lock(g_ownMutex);
    g_ownDisplays.push_back(display);
    return display;
}

void CloseOwnDisplay(_XDisplay* display) {
    if (display == nullptr) return;
    // Closing flushes and waits for the server, so errors may still arrive:
    // the connection stays ours until it is closed.
    XCloseDisplay(display);
    std::lock_guard<std::mutex> lock(g_ownMutex);
    const auto it = std::find(g_ownDisplays.begin(), g_ownDisplays.end(), display);
    if (it != g_ownDisplays.end()) g_ownDisplays.erase(it);
}

}  // namespace platform
