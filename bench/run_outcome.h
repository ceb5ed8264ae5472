// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"
#include "bench/test_kind.h"

// What the page knows at the end of a run, handed to its view as one value:
// the window shows its completion, the command line reports from it.
struct RunOutcome {
    TestKind kind = TestKind::None;
    // False when a worker could not measure the run (no test file, no window,
    // no memory); the worker has already told the user why, and only the
    // kind and the conditions are set.
    bool measured = false;
    std::uint32_t score = 0;
    // The score's formula over rates of completed cycles, not truncated to
    // whole ones; the command line reports it beside the score, the files never hold it.
    std::optional<double> preciseScore;
    std::vector<std::uint32_t> rates;  // the counts in the category's file order
    std::string description;           // the device, as its current-score file keeps it
    std::string resultLine;            // as the result list shows it
    std::string completion;            // the completion message in the user's language
    RunConditions conditions;
    std::vector<RunNote> notes;
    // Why the current-score file could not be written; empty when it was.
    // The window goes on without it, the command line fails.
    std::string keepError;
};
