// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/copies/copies_report.h"

// The scaling curve as a standalone SVG picture: the total score against the
// number of copies, the ideal line (copies times the one-copy score), both
// axes with ticks and labels, the title and a legend.
std::string ScalingSvg(const ScalingReport& report);
