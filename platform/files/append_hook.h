// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace platform {

// Called inside every append once it holds the file's lock and has measured
// the length it begins at: the one point where another appender must not get
// in. Only tests set it, to hold an append there while a second one starts;
// set it while no append runs, and clear it with an empty function.
void SetAppendMeasuredHook(std::function<void()> hook);
void RunAppendMeasuredHook();

}  // namespace platform
