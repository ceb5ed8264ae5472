// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_conditions.h"

#include "cli/report/conditions_json.h"
#include "cli/report/run_report.h"

std::vector<RunNote> CopiesConditions::End() {
    reader_.End(conditions_);
    notes_ = NotesOf(conditions_);
    return notes_;
}

std::string CopiesConditions::WithNoteLines(const std::string& text) const {
    return text + NoteLines(notes_);
}

JsonValue CopiesConditions::WithJson(JsonValue report) const {
    report["conditions"] = ConditionsJson(conditions_);
    report["notes"] = NotesJson(notes_);
    return report;
}
