// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/report/run_report.h"

// The run's timeline as an SVG picture: each worker's sample rates, phase by
// phase, as a share of that series' median, so that workers and phases of
// different units share one axis. A report without a timeline draws empty axes.
std::string TimelineSvg(const RunReport& report);
