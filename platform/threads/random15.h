// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

namespace random15_detail {
// Initial-exec: the programs link this code statically, so the state sits in
// the executable's own thread block and is reached without a call.
inline thread_local std::uint32_t t_state __attribute__((tls_model("initial-exec"))) = 1;
}  // namespace random15_detail

// A per-thread generator of 15-bit values (0..32767), seeded with 1 until
// SeedRandom15 is called on that thread. Threads never share its state.
// Inline because the matrix fill draws from it 140,800 times a cycle: a call
// into another unit there would be measured as if it were the machine's work.
inline void SeedRandom15(std::uint32_t seed) { random15_detail::t_state = seed; }

// The classic linear congruential step; the upper bits are the better ones.
inline int Random15() {
    std::uint32_t& state = random15_detail::t_state;
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace platform
