// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/test2d_run.h"

#include <ctime>
#include <new>
#include <optional>
#include <string>

#include "platform/display/display_check.h"
#include "platform/system/clock.h"
#include "platform/text/translation.h"
#include "platform/threads/random15.h"
#include "workers/elapsed.h"
#include "workers/run_failure.h"
#include "workers/worker_state.h"

namespace {

using platform::Canvas2D;
using platform::Colour;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kEllipseWidth = 150;
constexpr int kEllipseHeight = 90;
constexpr int kPictureTexts = 3000;
constexpr int kFramesPerOffset = 10;

class ColourCursor {
public:
    explicit ColourCursor(const std::vector<std::uint8_t>& pool) : pool_(pool) {}
    Colour Current() const {
        return Colour{pool_[offset_], pool_[offset_ + 1], pool_[offset_ + 2]};
    }
    void Advance() {
        offset_ += 3;
        if (offset_ == pool_.size()) offset_ = 0;
    }
    void Restart() { offset_ = 0; }

private:
    const std::vector<std::uint8_t>& pool_;
    std::size_t offset_ = 0;
};

// The drawing position: it turns back after it has stepped past an edge, so
// it may stand one step outside the window for one drawing.
struct Position {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t dx = 0;
    std::int16_t dy = 0;

    void Move() {
        x = static_cast<std::int16_t>(x + dx);
        y = static_cast<std::int16_t>(y + dy);
        if (x > kWidth || x < 0) dx = static_cast<std::int16_t>(-dx);
        if (y > kHeight || y < 0) dy = static_cast<std::int16_t>(-dy);
    }
};

enum class PhaseEnd { PhaseFlag, StopFlag };

// The display closing ends the drawing as a stop does: nothing drawn from
// then on is shown.
bool DrawingEnds(const Canvas2D& canvas) { return StopRequested() || canvas.DisplayClosed(); }

// One drawing, counted, then the flags: a stop ends at once, where the
// position stays; a phase flag ends after the move.
template <typename Draw>
PhaseEnd DrawUntilFlag(const Canvas2D& canvas, Position& at, std::uint32_t& slot,
                       const Draw& draw) {
    for (;;) {
        draw();
        CountOne(slot);
        if (DrawingEnds(canvas)) return PhaseEnd::StopFlag;
        at.Move();
        if (PhaseRequested()) return PhaseEnd::PhaseFlag;
    }
}

void PaintWhite(Canvas2D& canvas) { canvas.Rectangle(0, 0, kWidth, kHeight, platform::kWhite); }

void DrawText(Canvas2D& canvas, ColourCursor& colours, const Position& at) {
    canvas.SetTextColour(colours.Current());
    canvas.TextOut(at.x, at.y, k2DText, k2DTextLength);
    colours.Advance();
}

// Every counted drawing has been drawn before the phase's end is timed.
std::int64_t TenthsSince(Canvas2D& canvas, const platform::Timestamp& start) {
    canvas.Sync();
    return ElapsedTenths(start, platform::Now());
}

PhaseEnd TextPhase(Canvas2D& canvas, ColourCursor& colours, Position& at, std::uint32_t& slot) {
    at = Position{1, 1, 2, 2};
    colours.Restart();
    const platform::Timestamp start = platform::Now();
    const PhaseEnd end = DrawUntilFlag(canvas, at, slot, [&] { DrawText(canvas, colours, at); });
    slot = CharacterRate(slot, TenthsSince(canvas, start));
    return end;
}

// Keeps the steps of the text phase, signs included.
PhaseEnd EllipsePhase(Canvas2D& canvas, ColourCursor& colours, Position& at, std::uint32_t& slot) {
    at.x = 1;
    at.y = 1;
    colours.Restart();
    PaintWhite(canvas);
    const platform::Timestamp start = platform::Now();
    const PhaseEnd end = DrawUntilFlag(canvas, at, slot, [&] {
        colours.Advance();
        canvas.Ellipse(at.x, at.y, at.x + kEllipseWidth, at.y + kEllipseHeight, colours.Current());
    });
    slot = RateOf(slot, TenthsSince(canvas, start), kPerSecond);
    return end;
}

// Neither timed nor counted, and deaf to the stop flag.
platform::Size DrawPicture(Canvas2D& canvas, ColourCursor& colours) {
    PaintWhite(canvas);
    Position at{0, 0, 15, 15};
    for (int i = 0; i < kPictureTexts; ++i) {
        DrawText(canvas, colours, at);
        at.Move();
    }
    return canvas.CreateCapture();
}

// One frame is two copies that show the picture moved down by y, the part
// pushed off the bottom coming back at the top.
void CopyPhase(Canvas2D& canvas, platform::Size picture, std::uint32_t& slot) {
    int y = 0;
    int repeats = 0;
    const platform::Timestamp start = platform::Now();
    for (;;) {
        canvas.CopyCapture(0, y);
        canvas.CopyCapture(0, y - picture.height);
        CountOne(slot);
        if (DrawingEnds(canvas)) break;
        if (++repeats == kFramesPerOffset) {
            repeats = 0;
            if (++y > picture.height) y = 0;
        }
    }
    slot = RateOf(slot, TenthsSince(canvas, start), kPerSecond);
}

}  // namespace

std::vector<std::uint8_t> MakeColourPool(std::uint32_t seed) {
    platform::SeedRandom15(seed);
    std::vector<std::uint8_t> pool(kColourPoolSize);
    for (std::uint8_t& byte : pool) byte = static_cast<std::uint8_t>(platform::Random15() / 256);
    return pool;
}

std::uint32_t CharacterRate(std::uint32_t texts, std::int64_t tenths) {
    constexpr std::uint32_t kMaxStrings = UINT32_MAX / k2DTextLength;
    const std::uint32_t strings = RateOf(texts, tenths, kPerSecond);
    return (strings < kMaxStrings ? strings : kMaxStrings) * k2DTextLength;
}

void Run2DTests(Canvas2D& canvas, std::uint16_t index, std::uint32_t seed) {
    PaintWhite(canvas);
    canvas.SetBackgroundColour(platform::kWhite);
    const std::vector<std::uint8_t> pool = MakeColourPool(seed);
    ColourCursor colours(pool);
    Position at;

    if (TextPhase(canvas, colours, at, g_2dCounts[index]) == PhaseEnd::StopFlag) return;
    g_phaseFlag.store(0, std::memory_order_relaxed);
    if (EllipsePhase(canvas, colours, at, g_2dCounts[index + 1]) == PhaseEnd::StopFlag) return;

    const platform::Size picture = DrawPicture(canvas, colours);
    CopyPhase(canvas, picture, g_2dCounts[index + 2]);
    canvas.ReleaseCapture();
}

namespace {

// Draws on the run's window; the reason when it could not.
std::optional<std::string> DrawOnTestWindow(std::uint16_t index, const CanvasOpener& openCanvas) {
    const auto noWindow = [] {
        return platform::Translated(N_("Error opening 2D test window!")) + "\n" +
               platform::DisplayProblem();
    };
    // Held so that the window outlives every drawing on it.
    const platform::TestWindowHandle window = g_testWindow;
    if (!window) return noWindow();
    const std::unique_ptr<Canvas2D> canvas = openCanvas(window->NativeId());
    if (!canvas) return noWindow();
    try {
        Run2DTests(*canvas, index, static_cast<std::uint32_t>(std::time(nullptr)));
    } catch (const std::bad_alloc&) {
        return OutOfMemoryMessage();
    }
    // Its drawings may never have been shown: the run measured nothing.
    if (canvas->DisplayClosed())
        return platform::Translated(N_("Error drawing in 2D test window!")) + "\n" +
               platform::Translated(N_("the display closed during the run"));
    return std::nullopt;
}

}  // namespace

void Run2DWorker(const std::uint16_t* threadIndex, const CanvasOpener& openCanvas) {
    const std::uint16_t index = *threadIndex;
    // Our own run's event, even if a later run publishes a new one meanwhile.
    const platform::EventHandle done = g_doneEventA;
    if (const std::optional<std::string> failure = DrawOnTestWindow(index, openCanvas))
        ReportRunFailure(*failure);
    if (done) done->Set();
}
