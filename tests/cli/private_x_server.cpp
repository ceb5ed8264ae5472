// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Runs an Xvfb as a child process, learns its display number through a pipe and ends it again. The
// constructor forks, reads the digits up to the newline, and sets either the display name or the
// error. WaitForWindow polls that display with a new connection for each try. The child's pid is
// the shared state: Kill acts only on a positive one and resets it after the wait, so the
// destructor may follow an explicit Kill.
constexpr int kStartMilliseconds = 20000;

// Looks only at the root window's direct children; the size must match exactly and the window must
// be viewable.
bool HasMappedWindow(Display* display, int width, int height) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        found = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && attributes.width == width &&
                attributes.height == height;
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

PrivateXServer::PrivateXServer() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // -displayfd: the server takes a free display number and writes it there.
        const int fd = dup(ends[1]);
        // dup leaves close-on-exec off, so this copy outlives execlp while both original ends
        // close.
        const std::string displayFd = std::to_string(fd);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, a server that died early would never show as end of file.
    close(ends[1]);
    std::string number;
    pollfd readable{ends[0], POLLIN, 0};
    char byte = 0;
    // The limit applies to each byte, not to the whole number.
    while (poll(&readable, 1, kStartMilliseconds) > 0 && read(ends[0], &byte, 1) == 1 &&
           byte != '\n')
        number += byte;
    close(ends[0]);
    if (pid_ < 0 || number.empty()) {
        error_ = "Xvfb could not be started";
        Kill();
        return;
    }
    display_ = ":" + number;
}

PrivateXServer::~PrivateXServer() { Kill(); }

bool PrivateXServer::WaitForWindow(int width, int height) const {
    // Our connection is closed before the test may end the server, which
    // Xlib would answer by ending this process.
    for (int i = 0; i < 600; ++i) {
        if (Display* display = XOpenDisplay(display_.c_str())) {
            const bool found = HasMappedWindow(display, width, height);
            XCloseDisplay(display);
            if (found) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void PrivateXServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        // Nonzero also covers an error, when there is no child left to wait for.
        if (waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
