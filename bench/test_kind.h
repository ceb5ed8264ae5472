// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The kind of a benchmark. The numeric codes are stored in the run state.
enum class TestKind : std::uint8_t { None = 0, Cpu = 1, Fpu = 2, Card2D = 3, Hdd = 4 };
