// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/canvas_2d.h"

// The text of the text phase and of the copy phase's picture.
constexpr char k2DText[] = "Kelvo Benchmark!";
constexpr int k2DTextLength = 16;

// 0x60000 bytes: a multiple of 3, so a colour never runs past the end.
constexpr std::size_t kColourPoolSize = 0x60000;

// The colours of a run, three bytes (red, green, blue) each, every byte a
// 15-bit pseudo-random value divided by 256, from a generator seeded with seed.
std::vector<std::uint8_t> MakeColourPool(std::uint32_t seed);

// Characters per second of that many draws of the 16-character text over
// that many tenths of a second: 16 times the whole number of draws per second.
std::uint32_t CharacterRate(std::uint32_t texts, std::int64_t tenths);

// The set-up and the three timed phases of the 2D test on the canvas: text
// until the first phase flag, ellipses until the next, copies of a picture
// until the stop flag. Leaves characters, ellipses and frames per second in
// g_2dCounts[index], [index + 1] and [index + 2]. A stop during the text or
// ellipse phase ends the test with that phase's rate; later slots stay 0.
// The canvas's display closing ends it as a stop would.
void Run2DTests(platform::Canvas2D& canvas, std::uint16_t index, std::uint32_t seed);

using CanvasOpener = std::function<std::unique_ptr<platform::Canvas2D>(unsigned long windowId)>;

// The worker around Run2DTests: it draws on g_testWindow through a canvas
// from openCanvas, seeds the colours with the time in seconds, and signals
// its run's done event last. Without a window, a canvas or the memory for its
// colours, or when the display closes during the run, it tells the user why
// and sets g_runFailed.
void Run2DWorker(const std::uint16_t* threadIndex, const CanvasOpener& openCanvas);
