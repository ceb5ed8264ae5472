// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/compare/compare_report.h"

// The comparison as one JSON object on one line, with every run's score.
std::string CompareJson(const CompareReport& report);
