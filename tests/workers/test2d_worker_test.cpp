// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/display_check.h"
#include "platform/display/test_window.h"
#include "recording_canvas.h"
#include "tests/workers/asked_while.h"
#include "workers/test2d_run.h"
#include "workers/worker_state.h"

namespace {

using Kind = DrawCall::Kind;

constexpr std::uint32_t kSeed = 12345;

// The three bytes from offset on make one colour, so callers step by 3 and colours do not overlap.
// The pool's 393216 bytes hold 131072 of them.
platform::Colour PoolColour(const std::vector<std::uint8_t>& pool, std::size_t offset) {
    return platform::Colour{pool[offset], pool[offset + 1], pool[offset + 2]};
}

// Plays the page's part: raises the phase flag after the given number of
// texts and ellipses, the stop flag after the given call of one kind, and
// closes the display after another.
struct Script {
    // In each of these counts 0 means that the event does not happen, since calls are counted from
    // 1.
    int textsBeforePhase = 0;
    int ellipsesBeforePhase = 0;
    Kind stopAfterKind = Kind::Copy;
    int stopAfterCount = 0;
    Kind closeAfterKind = Kind::Copy;  // the display closes after that call
    int closeAfterCount = 0;
};

class Test2DRun : public ::testing::Test {
protected:
    // The tests that loop over cases call this again for each one, to get cleared slots and flags
    // and a fresh event that is not yet set.
    void SetUp() override {
        for (std::uint32_t& slot : g_2dCounts) slot = 0;
        g_phaseFlag = 0;
        g_stopFlag = 0;
        g_threadIndex[1] = 1;
        g_doneEventA = platform::CreateManualResetEvent();
        g_testWindow = platform::CreateNullTestWindow();
    }
    void TearDown() override {
        g_testWindow = nullptr;
        g_stopFlag = 0;
        g_phaseFlag = 0;
    }

    // The canvas keeps a reference to the fixture's log and its callback keeps the fixture's
    // address, so neither may be used after the test. The script is copied into the callback.
    RecordingCanvas MakeCanvas(const Script& script) {
        return RecordingCanvas(log_, [this, script](const DrawCall& call) {
            // Runs after the call was recorded, so the call that raises a flag is itself in the
            // log.
            const int seen = ++seen_[static_cast<int>(call.kind)];
            // Compared for equality, so the flag is raised once: the picture's texts raise the
            // count further but do not end another phase.
            if (call.kind == Kind::Text && seen == script.textsBeforePhase) g_phaseFlag = 1;
            if (call.kind == Kind::Ellipse && seen == script.ellipsesBeforePhase) g_phaseFlag = 1;
            if (call.kind == script.stopAfterKind && seen == script.stopAfterCount) g_stopFlag = 1;
            if (call.kind == script.closeAfterKind && seen == script.closeAfterCount)
                log_.displayClosed = true;
        });
    }

    void RunWorker(const Script& script) {
        Run2DWorker(&g_threadIndex[1], [this, script](unsigned long) {
            return std::make_unique<RecordingCanvas>(MakeCanvas(script));
        });
    }

    DrawLog log_;
    // Indexed by the call's kind; the nine kinds fit.
    int seen_[16] = {};
};

// 1000 texts turn x at 641, -1 and 641 again and y at 481, -1, 481 and -1:
// the ellipse phase inherits dx = -2 and dy = +2. Then 40 ellipses, and
// copies until every offset 0..480 has had its 10 frames and y is back at 0.
constexpr int kTexts = 1000;
constexpr int kEllipses = 40;
// 4815 frames: the first 4810 show the offsets 0 to 480, and the last five show 0 again.
constexpr int kFrames = 481 * 10 + 5;

class Test2DFullRun : public Test2DRun {
protected:
    void SetUp() override {
        Test2DRun::SetUp();
        // The stop comes with the second copy of the last frame, as a frame is two copies.
        RecordingCanvas canvas = MakeCanvas(Script{kTexts, kEllipses, Kind::Copy, 2 * kFrames});
        // Called directly, not through the worker, so that the seed is known and the same pool can
        // be made again for the comparisons.
        Run2DTests(canvas, 1, kSeed);
        pool_ = MakeColourPool(kSeed);
        texts_ = log_.Of(Kind::Text);
    }

    std::vector<std::uint8_t> pool_;
    std::vector<DrawCall> texts_;
};

TEST_F(Test2DFullRun, TextPhaseBouncesAndTakesEachNextPoolColour) {
    ASSERT_EQ(texts_.size(), static_cast<std::size_t>(kTexts + 3000));
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_EQ(texts_[i].text, "Kelvo Benchmark!");
        // Text 2, for example, takes bytes 6, 7 and 8.
        ASSERT_EQ(texts_[i].colour, PoolColour(pool_, 3 * i)) << "text " << i;
    }
    // x starts at 1 and moves by 2, reaching 1 + 2 * 320 = 641 at text 320. It turns there, one
    // past the width, and comes back to -1 321 texts later, at text 641.
    const struct {
        int text, x;
    } xs[] = {{0, 1},   {1, 3},    {319, 639}, {320, 641}, {321, 639},
              {640, 1}, {641, -1}, {642, 1},   {643, 3}};
    for (const auto& c : xs) EXPECT_EQ(texts_[c.text].x, c.x) << "text " << c.text;
    // y goes the same way over a height of 480: 1 + 2 * 240 = 481 at text 240, then -1 at text
    // 481.
    const struct {
        int text, y;
    } ys[] = {{239, 479}, {240, 481}, {241, 479}, {480, 1}, {481, -1}, {482, 1}};
    for (const auto& c : ys) EXPECT_EQ(texts_[c.text].y, c.y) << "text " << c.text;
}

TEST_F(Test2DFullRun, EllipsePhaseRestartsAtOneOneWithTheTextPhaseSteps) {
    const std::vector<DrawCall> ellipses = log_.Of(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), static_cast<std::size_t>(kEllipses));
    for (int i = 0; i < kEllipses; ++i) {
        // Ellipses start one colour later than the texts: ellipse 0 takes bytes 3 to 5.
        ASSERT_EQ(ellipses[i].colour, PoolColour(pool_, 3 * (i + 1))) << "ellipse " << i;
    }
    // With dx = -2 the second box already stands at -1, where x turns, while y keeps rising by 2.
    const struct { int left, top; } boxes[] = {{1, 1}, {-1, 3}, {1, 5}, {3, 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ellipses[i].x, boxes[i].left);
        EXPECT_EQ(ellipses[i].y, boxes[i].top);
        EXPECT_EQ(ellipses[i].right, boxes[i].left + 150);
        EXPECT_EQ(ellipses[i].bottom, boxes[i].top + 90);
    }
    // Left up by the last ellipse; the picture and the copies do not clear it.
    EXPECT_EQ(g_phaseFlag.load(), 1);
}

TEST_F(Test2DFullRun, PictureIsThreeThousandTextsThenOneCapture) {
    for (int i = 0; i < 3000; ++i) {
        // The picture goes on from colour 40, the number of ellipses drawn: its first text takes
        // bytes 120 to 122.
        ASSERT_EQ(texts_[kTexts + i].colour, PoolColour(pool_, 3 * (kEllipses + i))) << i;
    }
    // Steps of 15 both ways from 0, 0. y turns at 495, the first value past 480, at text 33; x
    // turns at 645, the first past 640, at text 43.
    const struct {
        int text, x, y;
    } spots[] = {{0, 0, 0},      {32, 480, 480}, {33, 495, 495},
                 {34, 510, 480}, {43, 645, 345}, {44, 630, 330}};
    for (const auto& c : spots) {
        EXPECT_EQ(texts_[kTexts + c.text].x, c.x) << "picture text " << c.text;
        EXPECT_EQ(texts_[kTexts + c.text].y, c.y) << "picture text " << c.text;
    }
    ASSERT_EQ(log_.Of(Kind::Capture).size(), 1u);
    // The search below ends because exactly one capture was just asserted.
    std::size_t capture = 0;
    while (log_.calls[capture].kind != Kind::Capture) ++capture;
    EXPECT_EQ(log_.calls[capture - 1].kind, Kind::Text);
    // Each picture text is two calls, its colour and the text, so the white rectangle that clears
    // the window stands 6000 calls before the last text.
    const DrawCall& white = log_.calls[capture - 1 - 2 * 3000];
    EXPECT_EQ(white.kind, Kind::Rectangle);
    EXPECT_EQ(white.colour, platform::kWhite);
}

TEST_F(Test2DFullRun, CopyPhaseShowsEachOffsetForTenFramesThenWraps) {
    const std::vector<DrawCall> copies = log_.Of(Kind::Copy);
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(2 * kFrames));
    for (int frame = 0; frame < kFrames; ++frame) {
        // Frame 10 is the first at offset 1, frame 4809 the last at 480, and frame 4810 is back at
        // 0.
        const int y = (frame / 10) % 481;
        ASSERT_EQ(copies[2 * frame].y, y) << "frame " << frame;
        // The capture is 480 high, so the second copy ends where the first begins: at y = 100 it
        // starts at -380 and fills the rows above 100.
        ASSERT_EQ(copies[2 * frame + 1].y, y - 480) << "frame " << frame;
        ASSERT_EQ(copies[2 * frame].x, 0);
        ASSERT_EQ(copies[2 * frame + 1].x, 0);
    }
    ASSERT_GE(log_.calls.size(), 2u);
    EXPECT_EQ(log_.calls[log_.calls.size() - 2].kind, Kind::Sync);
    EXPECT_EQ(log_.calls.back().kind, Kind::Release);
}

TEST_F(Test2DFullRun, StartsWhiteAndEndsEveryPhaseWithASync) {
    ASSERT_GE(log_.calls.size(), 2u);
    EXPECT_EQ(log_.calls[0].kind, Kind::Rectangle);
    EXPECT_EQ(log_.calls[0].right, 640);
    EXPECT_EQ(log_.calls[0].bottom, 480);
    EXPECT_EQ(log_.calls[0].colour, platform::kWhite);
    EXPECT_EQ(log_.calls[1].kind, Kind::Background);
    EXPECT_EQ(log_.calls[1].colour, platform::kWhite);
    EXPECT_EQ(log_.Of(Kind::Sync).size(), 3u);
    // The slot holds characters per second, 16 for each whole string, as the text has 16
    // characters.
    EXPECT_EQ(g_2dCounts[1] % 16, 0u);
}

// A stop before the phase flags: the phase in progress keeps a rate (a
// multiple of 16 for texts, never the count 5), later phases stay 0, and the
// run still signals.
TEST_F(Test2DRun, StopInAnEarlyPhaseEndsTheRunAndStillSignals) {
    // The first case stops at the fifth text; the second ends the texts after three and stops at
    // the seventh ellipse.
    const struct {
        Script script;
        int stoppedSlot;
    } cases[] = {{{0, 0, Kind::Text, 5}, 1}, {{3, 0, Kind::Ellipse, 7}, 2}};
    for (const auto& c : cases) {
        SetUp();
        // SetUp clears neither the log nor the call counts, and with old counts the script's
        // numbers would not match.
        log_ = DrawLog{};
        for (int& n : seen_) n = 0;
        RunWorker(c.script);
        EXPECT_TRUE(g_doneEventA->IsSet());
        if (c.stoppedSlot == 1) {
            EXPECT_EQ(g_2dCounts[1] % 16, 0u);
        }
        for (int slot = c.stoppedSlot + 1; slot <= 3; ++slot) EXPECT_EQ(g_2dCounts[slot], 0u);
        EXPECT_EQ(log_.calls.back().kind, Kind::Sync);
        EXPECT_TRUE(log_.Of(Kind::Capture).empty());
    }
}

TEST_F(Test2DRun, WithoutWindowOrCanvasTheRunFailsAndSaysWhy) {
    const std::string why = "Error opening 2D test window!\n" + platform::DisplayProblem();
    const struct {
        const char* what;
        bool window;
    } cases[] = {{"no window", false}, {"no canvas", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_runFailed = 0;
        // The factory returns no canvas in either case, so only the missing window tells them
        // apart.
        if (!c.window) g_testWindow = nullptr;
        const std::vector<std::string> asked = AskedWhile(
            [] { Run2DWorker(&g_threadIndex[1], [](unsigned long) { return nullptr; }); },
            *g_doneEventA);
        EXPECT_EQ(asked, std::vector<std::string>{why});
        EXPECT_EQ(g_runFailed.load(), 1);
        EXPECT_TRUE(g_doneEventA->IsSet());
        for (std::uint32_t slot : g_2dCounts) EXPECT_EQ(slot, 0u);
    }
    // Neither SetUp nor TearDown clears this flag, so it is put back for the tests that follow.
    g_runFailed = 0;
}

// The display closes in each phase, no stop flag raised: the drawing ends
// after the drawing that found it closed, not at the run's end, and the run
// fails with its reason. A frame of the copy phase is two copies.
TEST_F(Test2DRun, ADisplayThatClosesEndsTheDrawingAndFailsTheRun) {
    const std::string why = "Error drawing in 2D test window!\nthe display closed during the run";
    // A stop long after the close: a worker deaf to it still ends.
    constexpr int kBound = 1000;
    // The copy case closes at 10, the end of the fifth frame; an odd number would fall inside a
    // frame.
    const struct {
        const char* phase;
        Script script;
    } cases[] = {{"text", {0, 0, Kind::Text, kBound, Kind::Text, 5}},
                 {"ellipse", {3, 0, Kind::Ellipse, kBound, Kind::Ellipse, 7}},
                 {"copy", {3, 4, Kind::Copy, kBound, Kind::Copy, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        g_runFailed = 0;
        log_ = DrawLog{};
        for (int& n : seen_) n = 0;
        const std::vector<std::string> asked =
            AskedWhile([&] { RunWorker(c.script); }, *g_doneEventA);

        EXPECT_EQ(asked, std::vector<std::string>{why});
        EXPECT_EQ(g_runFailed.load(), 1);
        EXPECT_TRUE(g_doneEventA->IsSet());
        // A worker that drew on until the stop would leave 1000 calls here.
        EXPECT_EQ(log_.Of(c.script.closeAfterKind).size(),
                  static_cast<std::size_t>(c.script.closeAfterCount));
    }
    g_runFailed = 0;
}

TEST(CharacterRate, IsSixteenTimesTheWholeStringsPerSecond) {
    // 1234 strings in 10 seconds are 123.4 a second; the fraction is dropped before multiplying:
    // 123 * 16 = 1968.
    EXPECT_EQ(CharacterRate(1234, 100), 1968u);
    // No time passed gives 0, not a division by zero.
    EXPECT_EQ(CharacterRate(1234, 0), 0u);
    EXPECT_EQ(CharacterRate(15, 10), 240u);
}

TEST(ColourPool, HoldsBytesOfFifteenBitValuesOverTwoHundredFiftySix) {
    const std::vector<std::uint8_t> pool = MakeColourPool(kSeed);
    ASSERT_EQ(pool.size(), 393216u);
    std::uint8_t highest = 0;
    for (std::uint8_t byte : pool) highest = byte > highest ? byte : highest;
    // 32767 / 256 = 127, so the upper half of the byte range does not occur.
    EXPECT_EQ(highest, 127);
    // The full-run tests rely on this when they make the pool again from the seed.
    EXPECT_EQ(MakeColourPool(kSeed), pool);
    EXPECT_NE(MakeColourPool(kSeed + 1), pool);
}

}  // namespace
