// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/canvas_2d.h"

// Turns each drawing call into a DrawCall and appends it to a DrawLog, so that a test can check
// afterwards what was drawn and in what order. The overrides of RecordingCanvas all go through
// Record, which stores the call first and runs the callback second, so a flag raised there takes
// effect after the logged call. The log belongs to the caller and must outlive the canvas.
// Coordinates and texts that a kind of call does not have stay zero or empty.
struct DrawCall {
    enum class Kind {
        Rectangle,
        Ellipse,
        Background,
        TextColour,
        Text,
        Capture,
        Copy,
        Release,
        Sync
    };
    Kind kind;
    int x = 0;
    int y = 0;
    int right = 0;
    int bottom = 0;
    platform::Colour colour{};
    std::string text;
};

// The calls a canvas received, in order.
struct DrawLog {
    std::vector<DrawCall> calls;
    bool displayClosed = false;  // what the canvas answers from then on

    std::vector<DrawCall> Of(DrawCall::Kind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls) {
            if (call.kind == kind) found.push_back(call);
        }
        return found;
    }
};

// Stands in for the X server: records every call into a log that outlives it
// and lets a test act (raise a flag, say) after each one.
class RecordingCanvas : public platform::Canvas2D {
public:
    using AfterCall = std::function<void(const DrawCall&)>;

    RecordingCanvas(DrawLog& log, AfterCall afterCall)
        : log_(log), afterCall_(std::move(afterCall)) {}

    void Rectangle(int left, int top, int right, int bottom, platform::Colour brush) override {
        Record({DrawCall::Kind::Rectangle, left, top, right, bottom, brush, {}});
    }
    void Ellipse(int left, int top, int right, int bottom, platform::Colour brush) override {
        Record({DrawCall::Kind::Ellipse, left, top, right, bottom, brush, {}});
    }
    void SetBackgroundColour(platform::Colour colour) override {
        Record({DrawCall::Kind::Background, 0, 0, 0, 0, colour, {}});
    }
    void SetTextColour(platform::Colour colour) override {
        textColour_ = colour;
        Record({DrawCall::Kind::TextColour, 0, 0, 0, 0, colour, {}});
    }
    // A text remembers the colour it was drawn in.
    void TextOut(int x, int y, const char* text, int length) override {
        Record({DrawCall::Kind::Text, x, y, 0, 0, textColour_, std::string(text, length)});
    }
    platform::Size CreateCapture() override {
        Record({DrawCall::Kind::Capture, 0, 0, 0, 0, {}, {}});
        return platform::Size{640, 480};
    }
    void CopyCapture(int x, int y) override { Record({DrawCall::Kind::Copy, x, y, 0, 0, {}, {}}); }
    void ReleaseCapture() override { Record({DrawCall::Kind::Release, 0, 0, 0, 0, {}, {}}); }
    void Sync() override { Record({DrawCall::Kind::Sync, 0, 0, 0, 0, {}, {}}); }
    bool DisplayClosed() const override { return log_.displayClosed; }

private:
    void Record(DrawCall call) {
        log_.calls.push_back(std::move(call));
        // The reference points into the log's vector, so a callback must not keep it: a later
        // push_back may move the elements.
        if (afterCall_) afterCall_(log_.calls.back());
    }

    DrawLog& log_;
    AfterCall afterCall_;
    platform::Colour textColour_{};
};
