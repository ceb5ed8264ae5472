// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "bench/test_kind.h"

// What the score files and the Results tab need to know about a device
// category. Each test kind's descriptor holds its category.
struct Category {
    TestKind kind = TestKind::None;
    const char* name = "";                 // "CPU", also the Results tab's entry
    const char* currentScoreFile = "";     // "ThisCPU.tmp"
    const char* currentCategoryLine = "";  // "CPU benchmark score:"
    const char* databaseFile = "";         // "CPUDatabase.kvr"
    const char* resultsBanner = "";        // "[Kelvo Benchmark CPU results file, "
    const char* resultsCategoryLine = "";  // "CPU benchmark score:"
    const char* defaultResultsName = "";   // "ThisCPU"
    int countLines = 0;                    // the kind's rates: 2, or 3 for the 2D card
    const char* thisLabel = "";            // "This CPU"
    const char* otherLabel = "";           // "Other CPU..."
    std::uint32_t scoreCeiling = 0;
    std::uint32_t barDivisor = 1;
};
