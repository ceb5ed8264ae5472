// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/copies/copies_writer.h"

namespace {

// Puts results into their printed form, as text or as JSON, behind the one CopiesWriter interface.
// Each writer builds the body with the report functions, has the conditions add their notes and
// returns the string; nothing is printed here.
class TextWriter : public CopiesWriter {
public:
    // The first copy's completion line, when the run ended early, leads.
    std::string Copies(const std::vector<CopyResult>& copies, const CopiesTotals& totals,
                       const CopiesConditions& conditions) const override {
        const std::string& completion = copies.front().completion;
        return (completion.empty() ? "" : completion + "\n") +
               conditions.WithNoteLines(CopiesText(copies, totals));
    }
    std::string Scaling(const ScalingReport& report,
                        const CopiesConditions& conditions) const override {
        return conditions.WithNoteLines(ScalingText(report));
    }
};

class JsonWriter : public CopiesWriter {
public:
    // The first copy's completion text gets no line of its own here, as it would break the JSON.
    std::string Copies(const std::vector<CopyResult>& copies, const CopiesTotals& totals,
                       const CopiesConditions& conditions) const override {
        return JsonLine(conditions.WithJson(CopiesJson(copies, totals)));
    }
    std::string Scaling(const ScalingReport& report,
                        const CopiesConditions& conditions) const override {
        return JsonLine(conditions.WithJson(ScalingJson(report)));
    }
};

// Neither writer has state, so one constant object of each serves every call.
const TextWriter kText{};
const JsonWriter kJson{};

}  // namespace

const CopiesWriter& CopiesTextWriter() { return kText; }
const CopiesWriter& CopiesJsonWriter() { return kJson; }
