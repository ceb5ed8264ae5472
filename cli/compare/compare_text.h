// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/compare/compare_report.h"

// The comparison as the terminal shows it: per test the verdict, both
// medians, the rank test and what differs between the sides; then the
// tests that only one side holds.
std::string CompareText(const CompareReport& report);

// A score as the files hold it, whole, or with one decimal for the mean of
// two middle runs.
std::string ScoreText(double score);
