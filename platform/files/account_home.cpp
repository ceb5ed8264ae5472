// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/account_home.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform {

// Looks up the real user's entry in the password database, using a buffer of its own for each
// call.
std::string AccountHomeDirectory() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return std::string();
    // pw_dir points into the buffer, so its text is copied out before the buffer goes.
    return found->pw_dir;
}

}  // namespace platform
