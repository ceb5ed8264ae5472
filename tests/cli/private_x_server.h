// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

// An Xvfb of the test's own, on a display number it picks itself, that the
// test may end whenever it likes (as a user's X server goes away).
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", empty when the server could not be started (Error() says why).
    const std::string& DisplayName() const { return display_; }
    const std::string& Error() const { return error_; }

    // Waits until a mapped window of that size is on the screen; false after the limit.
    bool WaitForWindow(int width, int height) const;

    // Ends the server and waits for it (bounded).
    void Kill();

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
