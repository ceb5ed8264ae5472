// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "bench/system_info_source.h"

// The description lines of the processor and of the display adapter, each
// missing when the system gives none.
struct SystemDescription {
    std::optional<std::string> processorLine;
    std::optional<std::string> displayLine;
};
// The lines to read: a run of one test needs its own device's only, and the
// display adapter's name may take a connection to the X server.
struct DescribedLines {
    bool processor = true;
    bool display = true;
};
SystemDescription DescribeSystem(const SystemInfoSource& source, DescribedLines lines = {});
SystemDescription DescribeThisSystem(DescribedLines lines = {});
