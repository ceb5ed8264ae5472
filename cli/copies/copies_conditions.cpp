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

std::string CopiesConditions::WithJson(std::string json) const {
    // The object ends in "}\n"; the two members go before its closing brace.
    const std::size_t close = json.rfind('}');
    if (close == std::string::npos) return json;
    json.insert(close, ",\"conditions\":" + ConditionsJson(conditions_) +
                           ",\"notes\":" + NotesJson(notes_));
    return json;
}
