// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/elapsed.h"

#include <cmath>
#include <limits>

// Turns two timestamps into tenths of a second, and a count over such a span into a whole rate.
// From 10 s 995 ms to 12 s 5 ms it is 20 - 9 = 11 tenths.
std::int64_t ElapsedTenths(const platform::Timestamp& start, const platform::Timestamp& end) {
    // C++ integer division truncates toward zero: a difference of -990 ms gives -9.
    return (end.seconds - start.seconds) * 10 + (end.milliseconds - start.milliseconds) / 100;
}

std::uint32_t RateOf(std::uint64_t count, std::int64_t tenths, int factor) {
    if (tenths <= 0) return 0;
    const double rate =
        std::trunc(static_cast<double>(count) / static_cast<double>(tenths) * factor);
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    // The limit is tested before the cast, since converting a double beyond the target's range is
    // undefined.
    return rate >= kMax ? std::numeric_limits<std::uint32_t>::max()
                        : static_cast<std::uint32_t>(rate);
}
