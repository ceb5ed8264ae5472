// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/database_records.h"

#include "results/line_limit.h"
#include "results/line_reader.h"

namespace {

bool ReadCutLine(LineReader& reader, std::string& line) {
    if (!reader.ReadLine(line, kLineKeep)) return false;
    line.resize(LineCut(line));
    return true;
}

// Reads up to `lines` count lines; stops at the end of the file.
std::vector<std::uint32_t> ReadCounts(LineReader& reader, int lines) {
    std::vector<std::uint32_t> counts;
    std::string line;
    for (int i = 0; i < lines && ReadCutLine(reader, line); ++i)
        counts.push_back(ParseNumber(line));
    return counts;
}

}  // namespace

// The same walk as ScanDatabase, so that both count the same records, under
// the same shared lock, so that an append in progress is never read half-done.
std::optional<std::vector<ScoreRecord>> ReadDatabaseRecords(const std::string& path,
                                                            const Category& category) {
    std::vector<ScoreRecord> records;
    LineReader reader(path);
    if (!reader.HoldSharedLock()) return std::nullopt;
    reader.SkipLine();
    if (reader.AtEnd()) return records;
    ScoreRecord record;
    std::string scoreLine;
    while (ReadCutLine(reader, record.description)) {
        ReadCutLine(reader, scoreLine);
        record.score = ParseNumber(scoreLine);
        reader.SkipWhiteSpace();
        record.counts = ReadCounts(reader, category.countLines);
        records.push_back(record);
        if (reader.AtEnd()) break;
    }
    return records;
}

std::optional<ScoreRecord> ReadResultsRecord(const std::string& path, const Category& category) {
    const ResultsFileAnswer answer = ReadResultsFile(path, category.name);
    if (answer.status != ResultsFileStatus::Ok) return std::nullopt;
    LineReader reader(path);
    for (int line = 0; line < 4; ++line) reader.SkipLine();
    ScoreRecord record;
    record.score = answer.score;
    record.description = answer.description;
    record.counts = ReadCounts(reader, category.countLines);
    return record;
}

const Category* CategoryOfResultsFile(const std::string& path) {
    for (const Category& category : Categories())
        if (ReadResultsFile(path, category.name).status == ResultsFileStatus::Ok) return &category;
    return nullptr;
}
