// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/test_kind.h"

// c is the kind's count array holding rates: c[1], c[2] (and c[3] for the 2D card).
// Weighted sums are formed in 64 bits, so they cannot overflow; divisions truncate.
std::uint32_t ScoreOf(TestKind kind, const std::uint32_t* c);

// "Result: ..." as the result list shows it.
std::string ResultLine(TestKind kind, std::uint32_t score, const std::uint32_t* c);

// The rates in the order the score files hold them (the hard disk: read, then write).
std::vector<std::uint32_t> CountsInFileOrder(TestKind kind, const std::uint32_t* c);
