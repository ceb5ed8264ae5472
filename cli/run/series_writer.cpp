// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run/series_writer.h"

namespace {

// Pairs each output format with its answer on printing runs as they complete: text shows them,
// JSON leaves them to its one object.
class TextWriter : public SeriesWriter {
public:
    bool ShowsEachRun() const override { return true; }
    std::string Series(const RunSeries& series) const override { return SeriesText(series); }
};

class JsonWriter : public SeriesWriter {
public:
    bool ShowsEachRun() const override { return false; }
    std::string Series(const RunSeries& series) const override { return SeriesJson(series); }
};

// Neither writer holds state, so one constant of each serves all callers, and the references
// returned below stay valid while the program runs.
const TextWriter kText{};
const JsonWriter kJson{};

}  // namespace

const SeriesWriter& SeriesTextWriter() { return kText; }
const SeriesWriter& SeriesJsonWriter() { return kJson; }
