// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The exception being handled, in words for one line of a message: called
// only inside a catch block.
std::string CurrentExceptionText();

}  // namespace platform
