// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"
#include "bench/test_kind.h"
#include "cli/report/json_writer.h"
#include "cli/report/run_timeline.h"
#include "results/comparison.h"
#include "results/score_files.h"

// Everything a finished run reports.
struct RunReport {
    TestKind test = TestKind::None;
    ScoreRecord record;      // the run's outcome, as its current-score file keeps it
    std::string resultLine;  // as the result list shows it
    std::uint16_t seconds = 0;
    std::time_t startTime = 0;
    std::optional<Comparison> comparison;
    std::optional<RunConditions> conditions;
    std::vector<RunNote> notes;
    std::optional<double> preciseScore;  // of the tests that count whole cycles
    std::optional<RunTimeline> timeline;
};

// The rates as a JSON array of {"value", "unit"} objects, in the category's file order.
JsonValue JsonRateList(TestKind test, const std::vector<std::uint32_t>& counts);

// The notes as "Note: ..." lines.
std::string NoteLines(const std::vector<RunNote>& notes);

// The description, the result line and the score, each on its own line, the
// notes, then the comparison when there is one.
std::string TextReport(const RunReport& report);

// The report as one JSON object, and that object on one line.
JsonValue ReportJson(const RunReport& report);
std::string JsonReport(const RunReport& report);

// The database neighbours and this machine as text bars on one scale, with the device count.
std::string ComparisonText(const Comparison& comparison, const Category& category);
