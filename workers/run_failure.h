// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Tells the user why this worker's run cannot be measured, waits until the
// message has been seen, and marks the run as failed (g_runFailed), so that
// the page scores nothing. A worker calls it before its done event.
void ReportRunFailure(const std::string& text);

// The message of a worker that could not allocate what it works with.
std::string OutOfMemoryMessage();
