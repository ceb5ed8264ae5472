// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/wake_pipe.h"

#include <poll.h>

#include <string>

#include "cli/console/stop_signal_list.h"

namespace {

// A stop signal writes its own number, which no nudge byte shares.
constexpr char kNudgeByte = 'N';

}  // namespace

void WakePipe::NudgeFromWorker() { SignalPipe::Write(kNudgeByte); }

WakePipe::Wakes WakePipe::Wait(int timeoutMilliseconds) {
    Wakes wakes;
    pollfd watched{pipe_.ReadEnd(), POLLIN, 0};
    if (poll(&watched, 1, timeoutMilliseconds) <= 0) return wakes;
    for (const char byte : pipe_.Drain()) {
        if (IsStopSignal(static_cast<unsigned char>(byte)) && wakes.stopSignal == 0)
            wakes.stopSignal = static_cast<unsigned char>(byte);
        if (byte == kNudgeByte) wakes.nudged = true;
    }
    return wakes;
}
