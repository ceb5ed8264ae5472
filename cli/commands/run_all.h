// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/test_kind.h"
#include "cli/run/run_series.h"

// One line of the closing table; no summary when the test was skipped or failed.
struct AllTestsRow {
    TestKind test = TestKind::None;
    std::optional<RunSummary> summary;
    std::size_t runs = 1;
    bool failed = false;
};

AllTestsRow AllTestsRowOf(TestKind test, const RunSeries& series);

// The scores of all tests, one line each; a series adds its lowest, highest and spread.
std::string AllTestsTable(const std::vector<AllTestsRow>& rows);
