// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The system's text for an errno value ("No space left on device"), safe to
// call from any thread, unlike strerror.
std::string ErrorText(int error);

}  // namespace platform
