// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli/report/run_report.h"

// What one copy of a run of copies reports to the parent.
struct CopyResult {
    RunReport report;
    std::string completion;
    long long startMicros = 0;  // when the barrier released it, microseconds since the epoch
};

// The bytes a copy sends through its report pipe at its end, and back.
std::string EncodeCopyResult(const CopyResult& result);
std::optional<CopyResult> DecodeCopyResult(TestKind test, const std::string& bytes);
