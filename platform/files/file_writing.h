// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Writes all the bytes, retrying interrupted and partial writes; false with
// errno set when the file takes no more.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
