// SPDX-License-Identifier: GPL-3.0-or-later
// The record checker and the whole-record reader on any bytes: a file given
// to `kelvo-cli import`, or a shared database that anyone may have written.
#include <cstdlib>

#include "fuzz/scratch_folder.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/database_records.h"
#include "results/line_limit.h"
#include "results/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::PutFile("record.kvr", data, size);
    platform::SetProgramFolder(fuzz::ScratchFolder());
    for (const Category& category : Categories()) {
        // An accepted record is whole, scored by its rates and fits its lines.
        const RecordCheck check = CheckResultsRecord(path, &category, {});
        if (check.record.has_value() != check.refusal.empty()) std::abort();
        if (check.record) {
            const ScoreRecord& record = *check.record;
            if (record.counts.size() != static_cast<std::size_t>(category.countLines) ||
                record.score == 0 || record.score != ScoreOfCounts(category, record.counts) ||
                record.description.size() > kMaxLineText)
                std::abort();
        }
        // As a database, it holds as many records as the Results tab counts.
        const std::string database = fuzz::PutFile(category.databaseFile, data, size);
        const auto records = ReadDatabaseRecords(database, category, platform::LinkRule::Never);
        if (!records || records->size() != ScanDatabase(category, nullptr)) std::abort();
    }
    return 0;
}
