// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/copies/copies_conditions.h"
#include "cli/copies/copies_report.h"

// How a run of copies and a scaling table are reported, chosen once for the
// call; the conditions' notes close either.
class CopiesWriter {
public:
    virtual ~CopiesWriter() = default;
    // Needs at least one copy.
    virtual std::string Copies(const std::vector<CopyResult>& copies, const CopiesTotals& totals,
                               const CopiesConditions& conditions) const = 0;
    virtual std::string Scaling(const ScalingReport& report,
                                const CopiesConditions& conditions) const = 0;
};
