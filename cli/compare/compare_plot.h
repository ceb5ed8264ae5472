// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/compare/compare_report.h"

// The comparison as a standalone SVG picture: per test one axis of scores
// with BASE's and NEW's runs as dots on two rows, each side's median as a
// bar, and on NEW's row the interval of the difference laid from BASE's
// median, so that how much the runs overlap is seen at a glance.
std::string CompareSvg(const CompareReport& report);
