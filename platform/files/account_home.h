// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// The home directory of this process's user in the password database, empty
// when it has none. Safe on any thread (getpwuid_r).
std::string AccountHomeDirectory();

}  // namespace platform
