// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random15.h"

namespace platform {
namespace {
thread_local std::uint32_t t_state = 1;
}

void SeedRandom15(std::uint32_t seed) { t_state = seed; }

// The classic linear congruential step; the upper bits are the better ones.
int Random15() {
    t_state = t_state * 1103515245u + 12345u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

}  // namespace platform
