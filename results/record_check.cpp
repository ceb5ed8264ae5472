// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/record_check.h"

#include <algorithm>

#include "bench/scoring.h"
#include "results/database_records.h"
#include "results/line_limit.h"

namespace {

// Decides whether a results file may join its category's database. CheckResultsRecord finds the
// category the file belongs to, reads the whole record and has RefusalOf test it, where the first
// failed test gives the reason. The record is handed back only when there is no refusal, so
// callers must look at the refusal first.
RecordCheck Refused(const Category* category, std::string why) {
    RecordCheck check;
    check.category = category;
    check.refusal = std::move(why);
    return check;
}

// Only the candidate is fitted, so the stored description must already be in its one-line form.
// The score is not compared.
bool SameRecord(const ScoreRecord& stored, const ScoreRecord& candidate) {
    return stored.description == FitLine(candidate.description) &&
           stored.counts == candidate.counts;
}

std::string RefusalOf(const Category& category, const ScoreRecord& record,
                      const std::vector<ScoreRecord>& present) {
    const auto lines = static_cast<std::size_t>(category.countLines);
    // Comes first, so that the formula below is given a full set of counts.
    if (record.counts.size() < lines)
        return "has " + std::to_string(record.counts.size()) + " of its " + std::to_string(lines) +
               " rate lines";
    // Refused even if the counts give 0 as well.
    if (record.score == 0) return "has a score of 0";
    const std::uint32_t expected = ScoreOfCounts(category, record.counts);
    if (record.score != expected)
        return "has the score " + std::to_string(record.score) + ", but its rates give " +
               std::to_string(expected) + " by the " + category.name + " formula";
    const auto same = [&](const ScoreRecord& stored) { return SameRecord(stored, record); };
    if (std::any_of(present.begin(), present.end(), same)) return DuplicateRefusal(category);
    return {};
}

}  // namespace

std::optional<bool> DatabaseHoldsRecord(const std::string& path, const Category& category,
                                        const ScoreRecord& candidate, platform::LinkRule rule) {
    LineReader reader(path, rule);
    // No answer is kept apart from false, so that a file that could not be examined is not taken
    // for one without the record.
    if (!reader.HoldSharedLock()) return std::nullopt;
    bool held = false;
    WalkDatabaseRecords(reader, category, [&](const ScoreRecord& stored) {
        // The walk has no early stop; after a match the remaining records are still read but no
        // longer compared.
        held = held || SameRecord(stored, candidate);
    });
    return held;
}

std::string DuplicateRefusal(const Category& category) {
    return std::string("is already in the ") + category.name +
           " database (same description and rates)";
}

std::uint32_t ScoreOfCounts(const Category& category, const std::vector<std::uint32_t>& counts) {
    return ScoreOfRates(category.kind, counts);
}

RecordCheck CheckResultsRecord(const std::string& path, const Category* wanted,
                               const std::vector<ScoreRecord>& present) {
    const Category* own = CategoryOfResultsFile(path);
    if (!own) {
        // The null above covers both an unreadable file and one of no category; this read serves
        // to tell them apart and to get the error text.
        const ResultsFileAnswer read = ReadResultsFile(path, "");
        if (read.status == ResultsFileStatus::CannotOpen)
            return Refused(nullptr, "cannot be opened as a regular file: " + read.error);
        return Refused(nullptr, "is not a results file of any category");
    }
    // Compares addresses, not names: `wanted` must point to an element of Categories(), as the
    // merge's does, since a copy would be refused. Null accepts whichever category the file has.
    if (wanted && wanted != own)
        return Refused(own, std::string("is a results file of the ") + own->name +
                                " category, not of the " + wanted->name + " one");
    RecordCheck check;
    check.category = own;
    const std::optional<ScoreRecord> record = ReadResultsRecord(path, *own);
    // The file is read anew by its path, so it may have changed since its category was found.
    if (!record) return Refused(own, "cannot be read");
    check.refusal = RefusalOf(*own, *record, present);
    if (check.refusal.empty()) check.record = record;
    return check;
}
