// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options/cli_options.h"

// "all": one copy per two usable CPUs, as each copy runs two workers; at least 1.
unsigned AllCopies(unsigned usableCpus);

// A whole number from 1 to 4 x the online CPUs, or "all" of the usable ones.
std::optional<unsigned> ParseCopies(const std::string& text, unsigned onlineCpus,
                                    unsigned usableCpus);
std::string CopiesRangeMessage(const std::string& text, unsigned onlineCpus);

// True when the run is one of parallel copies rather than the single run: a
// single copy with --save, --compare or --openmetrics is the single run itself.
bool RunsCopies(const CliOptions& options);

// 1, 2, 4, ... below all, then all itself.
std::vector<unsigned> ScalingSteps(unsigned all);
