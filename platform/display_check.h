#pragma once

namespace platform {

// True when the X display named by $DISPLAY can be opened.
bool CanOpenDisplay();

}  // namespace platform
