// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/test_kind.h"
#include "workers/worker_state.h"

// c is the kind's count array holding rates from c[1]. Weighted sums are
// formed in 64 bits, so they cannot overflow; divisions truncate.
std::uint32_t ScoreOf(TestKind kind, const std::uint32_t* c);

// The score that rates in file order give by the kind's formula; missing rates count as 0.
std::uint32_t ScoreOfRates(TestKind kind, const std::vector<std::uint32_t>& rates);

// The kind's formula over each worker's completed cycles per minute of the time
// they took; spans is indexed as the count slots. None for the kinds whose
// rates are not counted in cycles.
std::optional<double> PreciseScoreOf(TestKind kind, const CycleSpan* spans);

// "Result: ..." as the result list shows it.
std::string ResultLine(TestKind kind, std::uint32_t score, const std::uint32_t* c);

// The rates in the order the score files hold them (the hard disk: read, then write).
std::vector<std::uint32_t> CountsInFileOrder(TestKind kind, const std::uint32_t* c);

// The rates (in file order) in the units of the test's result line: the hard
// disk's in KB/s of 1024 bytes where the files hold bytes per second.
std::string RatesText(TestKind kind, const std::vector<std::uint32_t>& counts);
