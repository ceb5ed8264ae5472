// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/test_kind.h"

// The units of a test's rates, spelled out, in the order its score files hold them.
const std::vector<const char*>& RateUnitsOf(TestKind kind);

// The rates in the units of the test's result line, in file order: the hard
// disk's in KB/s of 1024 bytes where the files hold bytes per second.
std::string RatesText(TestKind kind, const std::vector<std::uint32_t>& counts);
