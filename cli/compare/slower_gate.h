// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/compare/compare_report.h"

// The tests in which NEW is slower than BASE by more than `percent` with the
// whole interval beyond it: a regression that the runs show, not one they
// might hide in their noise. Tests without a verdict never count.
std::vector<std::string> SlowerThanAllowed(const CompareReport& report, double percent);
