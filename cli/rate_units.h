// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "bench/test_kind.h"

// The units of a test's rates, spelled out, in the order its score files hold them.
const std::vector<const char*>& RateUnitsOf(TestKind kind);
