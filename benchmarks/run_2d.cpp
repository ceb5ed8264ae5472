// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the 2D test on the current display for a given number of seconds per
// phase and prints its three rates, for comparison with x11perf
// (scripts/2d-vs-x11perf.sh).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/display/test_window.h"
#include "platform/threads/event.h"
#include "platform/threads/thread_start.h"
#include "workers/worker_procs.h"
#include "workers/worker_state.h"

namespace {

void Phase(const char* name, double seconds) {
    std::printf("phase %s\n", name);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    platform::TestWindowHandle window = platform::CreateX11TestWindow();
    if (window == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    for (std::uint32_t& slot : g_2dCounts) slot = 0;
    g_phaseFlag = 0;
    g_stopFlag = 0;
    for (std::uint16_t i = 0; i < 4; ++i) g_threadIndex[i] = i;
    window->Show();
    g_testWindow = window;
    g_doneEventA = platform::CreateManualResetEvent();
    platform::BeginThread(Test2DProc, &g_threadIndex[1]);

    Phase("text", seconds);
    g_phaseFlag = 1;
    Phase("ellipses", seconds);
    g_phaseFlag = 1;
    Phase("copy", seconds);
    g_stopFlag = 1;
    window->Hide();
    g_doneEventA->Wait();

    // The two copies of a frame each fall half outside the window: together
    // they draw it once.
    constexpr unsigned long long kFramePixels = 640ull * 480;
    std::printf("text %u characters/s\n", g_2dCounts[1]);
    std::printf("ellipses %u ellipses/s\n", g_2dCounts[2]);
    std::printf("copy %u frames/s %llu pixels/s drawn\n", g_2dCounts[3],
                g_2dCounts[3] * kFramePixels);
    g_testWindow = nullptr;
    return 0;
}
