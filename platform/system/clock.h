// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A point in time as whole seconds plus a millisecond field 0..999.
struct Timestamp {
    std::int64_t seconds = 0;
    int milliseconds = 0;
};

// Monotonic, so measured spans never jump when the wall clock is set.
Timestamp Now();

// The same clock in nanoseconds, for spans that whole milliseconds would round.
std::int64_t MonotonicNanoseconds();

}  // namespace platform
