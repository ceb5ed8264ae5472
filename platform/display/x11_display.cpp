// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/x11_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/display/connection_tries.h"
#include "platform/display/pipe_signal_hold.h"

namespace platform {
namespace {

struct OwnDisplay {
    Display* display = nullptr;
    bool lost = false;  // the connection broke: the server went away
};

std::mutex g_ownMutex;
std::vector<OwnDisplay> g_ownDisplays;  // one entry per open connection
XErrorHandler g_previousHandler = nullptr;
XIOErrorHandler g_previousIOHandler = nullptr;
// How many connections have broken: while none has, asking costs no lock.
std::atomic<int> g_lostCount{0};

// Under g_ownMutex.
std::vector<OwnDisplay>::iterator FindOwn(Display* display) {
    return std::find_if(g_ownDisplays.begin(), g_ownDisplays.end(),
                        [display](const OwnDisplay& own) { return own.display == display; });
}

bool IsOwn(Display* display) {
    std::lock_guard<std::mutex> lock(g_ownMutex);
    return FindOwn(display) != g_ownDisplays.end();
}

// Xlib's default handler ends the process, and the toolkit's handler ignores
// connections it did not open; an error on our window (say, drawing to one
// that has just gone) must do neither to the other connections, so ours are
// answered here and all others passed on unchanged.
int OnXError(Display* display, XErrorEvent* error) {
    if (IsOwn(display)) return 0;
    return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

// A broken connection of ours is not worth a line on standard error: the
// worker that drew on it says what happened. Others go on as before.
int OnIOError(Display* display) {
    if (IsOwn(display)) return 0;
    return g_previousIOHandler != nullptr ? g_previousIOHandler(display) : 0;
}

// Xlib would end the process here. Returning instead leaves the connection
// dead, every later call on it doing nothing, and marks it lost for whoever
// draws on it.
void OnConnectionLost(Display* display, void*) {
    std::lock_guard<std::mutex> lock(g_ownMutex);
    const auto own = FindOwn(display);
    if (own == g_ownDisplays.end() || own->lost) return;
    own->lost = true;
    ++g_lostCount;
}

void InstallErrorHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_previousHandler = XSetErrorHandler(OnXError);
        g_previousIOHandler = XSetIOErrorHandler(OnIOError);
    });
}

}  // namespace

void PrepareX11Threads() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

_XDisplay* ConnectToDisplay() {
    const PipeSignalHold hold;
    Display* display = nullptr;
    TryConnecting([&display] { return (display = XOpenDisplay(nullptr)) != nullptr; });
    return display;
}

_XDisplay* OpenOwnDisplay() {
    PrepareX11Threads();
    Display* display = ConnectToDisplay();
    if (display == nullptr) return nullptr;
    InstallErrorHandlers();
    XSetIOErrorExitHandler(display, OnConnectionLost, nullptr);
    std::lock_guard<std::mutex> lock(g_ownMutex);
    g_ownDisplays.push_back({display});
    return display;
}

bool OwnDisplayLost(_XDisplay* display) {
    if (g_lostCount.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard<std::mutex> lock(g_ownMutex);
    const auto own = FindOwn(display);
    return own != g_ownDisplays.end() && own->lost;
}

void CloseOwnDisplay(_XDisplay* display) {
    if (display == nullptr) return;
    // Closing flushes and waits for the server, so errors may still arrive:
    // the connection stays ours until it is closed.
    XCloseDisplay(display);
    std::lock_guard<std::mutex> lock(g_ownMutex);
    const auto own = FindOwn(display);
    if (own != g_ownDisplays.end()) g_ownDisplays.erase(own);
}

}  // namespace platform
