// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/compare/compare_report.h"

// The tests in which NEW is slower than BASE by more than `percent` with the
// whole interval beyond it, by a verdict at 95 %: a regression that the runs
// show, not one they might hide in their noise.
std::vector<std::string> SlowerThanAllowed(const CompareReport& report, double percent);

// The tests of BASE that the gate cannot judge, each with why: NEW lacks
// them, or the runs are too few for a verdict at 95 %. A gate that passed
// them would pass on nothing.
std::vector<std::string> UnjudgedTests(const CompareReport& report);
