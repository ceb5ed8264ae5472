// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// The platform ids of the version answer: the 9x family and the NT family.
constexpr std::uint32_t kPlatformWindows9x = 1;
constexpr std::uint32_t kPlatformNt = 2;

struct VersionAnswer {
    std::uint32_t platformId = 0;
    std::uint32_t majorVersion = 0;
};

// Linux answers as the NT family of version 4 or later, so that the system
// description takes its NT forms; the number is the kernel's major version.
VersionAnswer QueryVersion();

}  // namespace platform
