// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// A per-thread generator of 15-bit values (0..32767), seeded with 1 until
// SeedRandom15 is called on that thread. Threads never share its state.
void SeedRandom15(std::uint32_t seed);
int Random15();

}  // namespace platform
