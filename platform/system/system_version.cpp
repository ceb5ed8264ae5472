// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/system_version.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

// Reads the leading number of the kernel's release: strtoul stops at the first dot, so "6.1.0"
// gives 6, while a failed uname leaves 0, which is raised to 4.
VersionAnswer QueryVersion() {
    constexpr std::uint32_t kFirstDescribedVersion = 4;
    std::uint32_t kernelMajor = 0;
    utsname name{};
    if (uname(&name) == 0)
        kernelMajor = static_cast<std::uint32_t>(std::strtoul(name.release, nullptr, 10));
    return VersionAnswer{kPlatformNt, std::max(kernelMajor, kFirstDescribedVersion)};
}

}  // namespace platform
