// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// A colour as red, green and blue, 0..255 each.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline bool operator==(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

constexpr Colour kWhite{255, 255, 255};

struct Size {
    int width = 0;
    int height = 0;
};

// What the 2D test draws with: one window, one thread. Boxes run from
// (left, top) to (right, bottom), right and bottom excluded; outlines are one
// black pixel wide. Drawing calls are queued, never waited for: Sync() is the
// one call that waits until everything before it has been drawn.
class Canvas2D {
public:
    virtual ~Canvas2D() = default;

    // Fills the box with the brush colour inside a black outline.
    virtual void Rectangle(int left, int top, int right, int bottom, Colour brush) = 0;
    // A filled ellipse inside a black outline; the brush is made for this one
    // ellipse and freed again.
    virtual void Ellipse(int left, int top, int right, int bottom, Colour brush) = 0;

    virtual void SetBackgroundColour(Colour colour) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    // Draws text with the default font, its cell's top left at (x, y), on the
    // background colour.
    virtual void TextOut(int x, int y, const char* text, int length) = 0;

    // Copies the whole window into an off-screen picture of the window's size
    // and answers that size.
    virtual Size CreateCapture() = 0;
    // Copies the captured picture to the window with its top left at (x, y).
    virtual void CopyCapture(int x, int y) = 0;
    virtual void ReleaseCapture() = 0;

    virtual void Sync() = 0;

    // True once the display has closed (its server went away): nothing drawn
    // since has been shown, and nothing will be.
    virtual bool DisplayClosed() const = 0;
};

// A canvas on the X11 window with the given id, on a display connection of
// its own, for use by one thread. Null when no display can be opened or the
// id is 0.
std::unique_ptr<Canvas2D> OpenX11Canvas(unsigned long windowId);

}  // namespace platform
