// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <initializer_list>

#include "platform/display/canvas_2d.h"
#include "platform/display/pixel_masks.h"
#include "platform/display/x11_display.h"

namespace platform {
namespace {

// Draws shapes, text and pixel copies on an existing window, named by its id, over a separate X
// connection. OpenX11Canvas checks the window, then hands the connection to the canvas, whose
// destructor closes it. Four graphics contexts hold the drawing state: the text one keeps its
// colours between calls, while the fill one is recoloured before each use. CreateCapture must run
// before CopyCapture, which reads the pixmap and size it stored.
constexpr int kFullCircle = 360 * 64;

// Draws on a window of another connection. Nothing here waits for the
// server except the set-up and Sync(): every drawing is a request sent
// without a reply, as a drawing on a device context returns at once.
class X11Canvas final : public Canvas2D {
public:
    X11Canvas(Display* display, Window window, const XWindowAttributes& attributes)
        : display_(display), window_(window), depth_(attributes.depth) {
        // Comes before the first call of Pixel, which reads masks_. On other visuals the masks
        // stay zero and Pixel falls back to black or white.
        if (attributes.visual->c_class == TrueColor || attributes.visual->c_class == DirectColor) {
            masks_ = PixelMasks{attributes.visual->red_mask, attributes.visual->green_mask,
                                attributes.visual->blue_mask};
        }
        const unsigned long black = Pixel(Colour{0, 0, 0});
        textGc_ = MakeGc(black);
        fillGc_ = MakeGc(black);
        penGc_ = MakeGc(black);
        copyGc_ = MakeGc(black);
        // Needs textGc_, whose font it measures.
        ascent_ = DefaultFontAscent();
    }
    ~X11Canvas() override {
        ReleaseCapture();
        // The contexts and the pixmap are freed while the connection is still open, since freeing
        // them is itself a request.
        for (GC gc : {textGc_, fillGc_, penGc_, copyGc_}) XFreeGC(display_, gc);
        CloseOwnDisplay(display_);
    }
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    void Rectangle(int left, int top, int right, int bottom, Colour brush) override {
        const unsigned width = Extent(left, right);
        const unsigned height = Extent(top, bottom);
        if (width == 0 || height == 0) return;
        XSetForeground(display_, fillGc_, Pixel(brush));
        XFillRectangle(display_, window_, fillGc_, left, top, width, height);
        // X draws an outline one pixel further than the size it is given. From left 10 to right 20
        // the fill covers 10 to 19, and a width of 9 ends the outline on 19 too.
        XDrawRectangle(display_, window_, penGc_, left, top, width - 1, height - 1);
    }

    void Ellipse(int left, int top, int right, int bottom, Colour brush) override {
        const unsigned width = Extent(left, right);
        const unsigned height = Extent(top, bottom);
        if (width == 0 || height == 0) return;
        GC brushGc = MakeGc(Pixel(brush));
        // Arc angles count in 64ths of a degree, so the full circle is 23040.
        XFillArc(display_, window_, brushGc, left, top, width, height, 0, kFullCircle);
        XDrawArc(display_, window_, penGc_, left, top, width - 1, height - 1, 0, kFullCircle);
        XFreeGC(display_, brushGc);
    }

    void SetBackgroundColour(Colour colour) override {
        XSetBackground(display_, textGc_, Pixel(colour));
    }
    void SetTextColour(Colour colour) override { XSetForeground(display_, textGc_, Pixel(colour)); }

    // Image text paints its cell in the background colour, as opaque text does.
    void TextOut(int x, int y, const char* text, int length) override {
        // X places text by its baseline; adding the ascent makes y the top of the cell.
        XDrawImageString(display_, window_, textGc_, x, y + ascent_, text, length);
    }

    Size CreateCapture() override {
        ReleaseCapture();
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_, &attributes);
        size_ = Size{attributes.width, attributes.height};
        // The depth must equal the window's, or XCopyArea fails with a BadMatch error.
        capture_ = XCreatePixmap(display_, window_, size_.width, size_.height, depth_);
        // Parts of the window the server does not keep (covered or unmapped)
        // are not copied: they come out white instead of undefined.
        XSetForeground(display_, fillGc_, Pixel(kWhite));
        XFillRectangle(display_, capture_, fillGc_, 0, 0, size_.width, size_.height);
        XCopyArea(display_, window_, capture_, copyGc_, 0, 0, size_.width, size_.height, 0, 0);
        return size_;
    }
    void CopyCapture(int x, int y) override {
        XCopyArea(display_, capture_, window_, copyGc_, 0, 0, size_.width, size_.height, x, y);
    }
    void ReleaseCapture() override {
        // Zero means no capture is held, so CreateCapture and the destructor can call this
        // unconditionally.
        if (capture_ == 0) return;
        XFreePixmap(display_, capture_);
        capture_ = 0;
    }

    void Sync() override { XSync(display_, False); }

    bool DisplayClosed() const override { return OwnDisplayLost(display_); }

private:
    // The far edge is exclusive. A reversed span gives 0, which callers skip, instead of wrapping
    // to a huge unsigned size.
    static unsigned Extent(int from, int to) { return to > from ? to - from : 0; }

    unsigned long Pixel(Colour colour) const {
        // A visual without channel masks has a palette: black and white stand in.
        if (masks_.red == 0) {
            const int sum = colour.red + colour.green + colour.blue;
            // White starts at a channel average of 128: 200, 100 and 84 sum to 384 and give white,
            // one less gives black.
            return sum >= 3 * 128 ? WhitePixel(display_, DefaultScreen(display_))
                                  : BlackPixel(display_, DefaultScreen(display_));
        }
        return PixelOf(colour, masks_);
    }

    // No exposure events: nobody reads this connection's event queue.
    GC MakeGc(unsigned long foreground) {
        XGCValues values{};
        values.foreground = foreground;
        values.graphics_exposures = False;
        return XCreateGC(display_, window_, GCForeground | GCGraphicsExposures, &values);
    }

    int DefaultFontAscent() {
        // No font was set on the context, so asking by its id gives the metrics of the server's
        // default font.
        XFontStruct* font = XQueryFont(display_, XGContextFromGC(textGc_));
        if (font == nullptr) return 0;
        const int ascent = font->ascent;
        // Frees only the description; no font was loaded here that would need unloading.
        XFreeFontInfo(nullptr, font, 1);
        return ascent;
    }

    Display* display_;
    Window window_;
    int depth_;
    PixelMasks masks_;
    GC textGc_{};
    GC fillGc_{};
    GC penGc_{};
    GC copyGc_{};
    int ascent_ = 0;
    Pixmap capture_ = 0;
    Size size_;
};

}  // namespace

std::unique_ptr<Canvas2D> OpenX11Canvas(unsigned long windowId) {
    if (windowId == 0) return nullptr;
    Display* display = OpenOwnDisplay();
    if (display == nullptr) return nullptr;
    XWindowAttributes attributes{};
    // Zero means the window could not be read, for instance because it has gone. The handler
    // OpenOwnDisplay installed ignores the X error, so the failure arrives here as a return value.
    if (XGetWindowAttributes(display, windowId, &attributes) == 0) {
        CloseOwnDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11Canvas>(display, windowId, attributes);
}

}  // namespace platform
