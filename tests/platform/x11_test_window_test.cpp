// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/display/canvas_2d.h"
#include "platform/display/pixel_masks.h"
#include "platform/display/test_window.h"

// Last: its macros (None, Bool, Status) clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Looks at the window as another client (a window manager, say) would.
class X11Observer : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY";
        // The observer has its own connection, and the server does not order requests between
        // connections. The window's side must therefore have finished its work before a query made
        // here can see it.
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) GTEST_SKIP() << "display cannot be opened";
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped the test, so the display may still be null.
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    XWindowAttributes Attributes(unsigned long window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return attributes;
    }

    Display* display_ = nullptr;
};

TEST_F(X11Observer, TestWindowIsABorderlessPopUpAtTheTopLeft) {
    const platform::TestWindowHandle window = platform::CreateX11TestWindow();
    ASSERT_NE(window, nullptr);
    window->Show();
    EXPECT_TRUE(window->IsShown());

    const XWindowAttributes shown = Attributes(window->NativeId());
    EXPECT_EQ(shown.map_state, IsViewable);
    // Override-redirect keeps a window manager from moving or framing the window, which is what
    // makes the exact position and size below dependable.
    EXPECT_TRUE(shown.override_redirect);
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 480);
    EXPECT_EQ(shown.border_width, 0);
    // XFetchName allocates the string, so it has to be released with XFree.
    char* name = nullptr;
    ASSERT_NE(XFetchName(display_, window->NativeId(), &name), 0);
    EXPECT_STREQ(name, "Kelvo 2D Tests...");
    XFree(name);

    window->Hide();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Attributes(window->NativeId()).map_state, IsUnmapped);
}

// Reads back what the canvas drew, through the visual's masks both ways.
TEST_F(X11Observer, CanvasDrawsFilledOutlinedShapesAndCopiesItsCapture) {
    const platform::TestWindowHandle window = platform::CreateX11TestWindow();
    ASSERT_NE(window, nullptr);
    // XGetImage fails on a window that is not viewable, so it must be shown before its pixels are
    // read back.
    window->Show();
    const std::unique_ptr<platform::Canvas2D> canvas = platform::OpenX11Canvas(window->NativeId());
    ASSERT_NE(canvas, nullptr);
    const platform::Colour red{200, 0, 0};
    canvas->Rectangle(0, 0, 640, 480, platform::kWhite);
    // The corners (100,100) and (250,190) put the centre at (175,145).
    canvas->Ellipse(100, 100, 250, 190, red);
    const platform::Size size = canvas->CreateCapture();
    EXPECT_EQ(size.width, 640);
    EXPECT_EQ(size.height, 480);
    // Wipes out the ellipse, so any red found later can only have come from the capture.
    canvas->Rectangle(0, 0, 640, 480, platform::kWhite);
    // Pastes the capture 100 pixels lower, taking the ellipse's centre from y 145 to 245. The rows
    // above 100 keep the second rectangle, whose black outline is what pixel (0,0) shows.
    canvas->CopyCapture(0, 100);
    // Drawing must have reached the server before the image is fetched over the other connection.
    canvas->Sync();

    XImage* image = XGetImage(display_, window->NativeId(), 0, 0, 640, 480, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // Taking the masks from the image lets the same checks work on different visuals.
    const platform::PixelMasks masks{image->red_mask, image->green_mask, image->blue_mask};
    EXPECT_EQ(XGetPixel(image, 0, 0), platform::PixelOf(platform::Colour{0, 0, 0}, masks));
    EXPECT_EQ(XGetPixel(image, 320, 50), platform::PixelOf(platform::kWhite, masks));
    EXPECT_EQ(XGetPixel(image, 175, 245), platform::PixelOf(red, masks));  // centre, moved down
    // This row comes from y 45 of the capture, above the ellipse, so it is white; red here would
    // mean the first drawing had survived.
    EXPECT_EQ(XGetPixel(image, 175, 145), platform::PixelOf(platform::kWhite, masks));
    XDestroyImage(image);
}

// Each channel is scaled to its mask's full range and rounded: 0x80 in five bits is 128 * 31 / 255
// = 15.6, hence 0x10. In ten bits 255 must give 0x3FF, where a plain shift by two would give
// 0x3FC.
TEST(PixelOf, ScalesEachChannelIntoItsMask) {
    const struct {
        platform::PixelMasks masks;
        platform::Colour colour;
        unsigned long pixel;
    } cases[] = {
        {{0xFF0000, 0x00FF00, 0x0000FF}, {0x12, 0x34, 0x56}, 0x123456},
        {{0xF800, 0x07E0, 0x001F}, {255, 255, 255}, 0xFFFF},
        {{0xF800, 0x07E0, 0x001F}, {0x80, 0x40, 0x08}, (0x10ul << 11) | (0x10ul << 5) | 0x01},
        {{0x3FF00000, 0x000FFC00, 0x000003FF}, {255, 0, 255}, 0x3FF003FF},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::PixelOf(c.colour, c.masks), c.pixel);
}

}  // namespace
