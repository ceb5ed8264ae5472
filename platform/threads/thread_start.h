// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A worker thread function: its only argument is the address of its thread index.
using ThreadProc = void (*)(const std::uint16_t* threadIndex);

// Starts a detached thread that runs proc(arg) at once. Nobody joins it.
void BeginThread(ThreadProc proc, const std::uint16_t* arg);

}  // namespace platform
