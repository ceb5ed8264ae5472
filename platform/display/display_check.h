// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// True when the X display named by $DISPLAY can be opened.
bool CanOpenDisplay();

// Why the 2D test has no window to draw on, for the user: the display named
// by $DISPLAY refused us, or none is named.
std::string DisplayProblem();

}  // namespace platform
