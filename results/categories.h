// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bench/test_kind.h"

// One row per device category: everything the score files and the Results
// tab need to know about it.
struct Category {
    TestKind kind;
    const char* name;                 // "CPU", also the Results tab's entry
    const char* currentScoreFile;     // "ThisCPU.tmp"
    const char* currentCategoryLine;  // "CPU benchmark score:"
    const char* databaseFile;         // "CPUDatabase.kvr"
    const char* resultsBanner;        // "[Kelvo Benchmark CPU results file, "
    const char* resultsCategoryLine;  // "CPU benchmark score:"
    const char* defaultResultsName;   // "ThisCPU"
    int countLines;                   // 2, or 3 for the 2D card
    const char* thisLabel;            // "This CPU"
    const char* otherLabel;           // "Other CPU..."
    std::uint32_t scoreCeiling;
    std::uint32_t barDivisor;
};

// CPU, FPU, 2D card, hard disk: table order.
const std::array<Category, 4>& Categories();

// The category of a test kind (Cpu..Hdd).
const Category& CategoryOf(TestKind kind);

// Exact, case-sensitive lookup by name; null when no category has it.
const Category* FindCategory(const std::string& name);
