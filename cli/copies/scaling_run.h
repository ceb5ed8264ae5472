// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "cli/copies/copies_report.h"
#include "cli/copies/copies_run.h"

// The order in which a scaling call runs its steps: one copy at the start,
// midway and at the end, so that one disturbed run cannot set the base of
// every efficiency, and the larger counts between them.
std::vector<unsigned> ScalingOrder(const std::vector<unsigned>& steps);

// Runs the steps in ScalingOrder through runStep and fills the report's rows,
// one per step in the steps' order, the first being the median of the
// single-copy runs, and its oneCopy summary. Answers the first status that
// is not kExitDone, and runs nothing after it.
using RunStep = std::function<CopiesOutcome(unsigned copies)>;
int RunScalingSteps(const std::vector<unsigned>& steps, const RunStep& runStep,
                    ScalingReport& report);
