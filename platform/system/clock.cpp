// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/clock.h"

#include <time.h>

namespace platform {

// Both functions read CLOCK_MONOTONIC afresh and keep no state; Now cuts 1,999,999 ns down to 1
// ms, while MonotonicNanoseconds keeps the full count.
Timestamp Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Timestamp{static_cast<std::int64_t>(ts.tv_sec), static_cast<int>(ts.tv_nsec / 1000000)};
}

std::int64_t MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace platform
