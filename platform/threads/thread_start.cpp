// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/threads/thread_start.h"

#include <thread>

namespace platform {

// Starts and detaches a thread; only the pointer is copied, so the index must outlive its use.
void BeginThread(ThreadProc proc, const std::uint16_t* arg) { std::thread(proc, arg).detach(); }

}  // namespace platform
