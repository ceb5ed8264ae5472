// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace platform {

// The 640x480 borderless window at the top left of the screen that the 2D
// test draws into. The window program's real one is an X11 window on a
// display connection of its own; tests use a null one.
class TestWindow {
public:
    virtual ~TestWindow() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // The X11 window id the worker draws into (0 for a window without one).
    virtual unsigned long NativeId() const = 0;
};

using TestWindowHandle = std::shared_ptr<TestWindow>;

// Creates the X11 test window; null when no display can be opened.
TestWindowHandle CreateX11TestWindow();

// A window that only remembers whether it is shown.
TestWindowHandle CreateNullTestWindow();

}  // namespace platform
