// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/canvas_2d.h"
#include "workers/test2d_run.h"
#include "workers/worker_procs.h"

// Runs the 2D test on the calling thread, with its canvas opened through X11.
void Test2DProc(const std::uint16_t* threadIndex) {
    Run2DWorker(threadIndex, platform::OpenX11Canvas);
}
