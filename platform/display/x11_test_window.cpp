// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/display/pixel_masks.h"
#include "platform/display/test_window.h"
#include "platform/display/x11_display.h"

namespace platform {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr char kTitle[] = "Kelvo 2D Tests...";
// The light grey of the desktop's menus, which the window shows until the
// test paints it.
constexpr Colour kMenuColour{0xF6, 0xF5, 0xF4};

unsigned long MenuPixel(Display* display) {
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) {
        return WhitePixel(display, DefaultScreen(display));
    }
    return PixelOf(kMenuColour,
                   PixelMasks{visual->red_mask, visual->green_mask, visual->blue_mask});
}

class X11TestWindow final : public TestWindow {
public:
    X11TestWindow(Display* display, Window window) : display_(display), window_(window) {}
    ~X11TestWindow() override {
        XDestroyWindow(display_, window_);
        CloseOwnDisplay(display_);
    }
    X11TestWindow(const X11TestWindow&) = delete;
    X11TestWindow& operator=(const X11TestWindow&) = delete;

    // Waits for the server, so that a worker started next draws on a mapped window.
    void Show() override {
        XMapRaised(display_, window_);
        XSync(display_, False);
        shown_ = true;
    }
    void Hide() override {
        XUnmapWindow(display_, window_);
        XSync(display_, False);
        shown_ = false;
    }
    bool IsShown() const override { return shown_; }
    unsigned long NativeId() const override { return window_; }

private:
    Display* display_;
    Window window_;
    bool shown_ = false;
};

}  // namespace

TestWindowHandle CreateX11TestWindow() {
    Display* display = OpenOwnDisplay();
    if (display == nullptr) return nullptr;
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from adding a frame or
    // moving it, as a pop-up without caption or border must look.
    attributes.override_redirect = True;
    attributes.background_pixel = MenuPixel(display);
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XStoreName(display, window, kTitle);
    XFlush(display);
    return std::make_shared<X11TestWindow>(display, window);
}

}  // namespace platform
