// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/run/run_series.h"

// How a test's series of runs is reported, chosen once for the call.
class SeriesWriter {
public:
    virtual ~SeriesWriter() = default;
    // Whether each run's result line and notes are printed as it completes:
    // a JSON report is its one object and nothing beside it.
    virtual bool ShowsEachRun() const = 0;
    virtual std::string Series(const RunSeries& series) const = 0;
};
