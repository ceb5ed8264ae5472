// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/system/clock.h"

// Length of a span in tenths of a second:
// (end s - start s) * 10 + (end ms - start ms) / 100, the division truncating toward zero.
std::int64_t ElapsedTenths(const platform::Timestamp& start, const platform::Timestamp& end);

// Units per minute and per second, the factors of the rate computation.
constexpr int kPerMinute = 600;
constexpr int kPerSecond = 10;

// The integer part of count / tenths * factor in double precision; 0 when
// tenths is 0 or less. A rate that does not fit 32 bits is 4,294,967,295.
std::uint32_t RateOf(std::uint64_t count, std::int64_t tenths, int factor);
