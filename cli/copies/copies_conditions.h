// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "bench/run_conditions.h"
#include "bench/run_notes.h"

// The conditions of a whole run of copies, read by the parent before the
// first copy starts and after the last has been waited for. The copies' time
// then counts as the run's own, so other load means other programs, never
// the copies themselves.
class CopiesConditions {
public:
    explicit CopiesConditions(TestKind test) : conditions_(reader_.Begin(test)) {}

    // Reads the second time; the notes of the whole run.
    std::vector<RunNote> End();

    // The text report's "Note: ..." lines, or a JSON object with the
    // conditions and notes added to its end.
    std::string WithNoteLines(const std::string& text) const;
    std::string WithJson(std::string json) const;

private:
    ConditionsReader reader_;
    RunConditions conditions_;
    std::vector<RunNote> notes_;
};
