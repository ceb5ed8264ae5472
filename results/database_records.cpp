// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/database_records.h"

#include "results/line_limit.h"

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

// Skips up to `lines` lines; stops at the end of the file.
void SkipLines(LineReader& reader, int lines) {
    for (int i = 0; i < lines; ++i)
        if (!reader.SkipLine()) return;
}

}  // namespace

// The same walk as ScanDatabase, so that both count the same records: a
// record passed over skips the lines that reading it would have read.
std::size_t WalkDatabaseRecords(LineReader& reader, const Category& category,
                                const std::function<void(ScoreRecord&)>& each,
                                const std::function<bool(std::size_t)>& wanted) {
    reader.SkipLine();
    if (reader.AtEnd()) return 0;
    ScoreRecord record;
    std::string scoreLine;
    std::size_t index = 0;
    for (;; ++index) {
        if (wanted && !wanted(index)) {
            if (!reader.SkipLine()) break;
            reader.SkipLine();
            reader.SkipWhiteSpace();
            SkipLines(reader, category.countLines);
        } else {
            if (!ReadCutLine(reader, record.description)) break;
            ReadCutLine(reader, scoreLine);
            record.score = ParseNumber(scoreLine);
            reader.SkipWhiteSpace();
            record.counts = ReadCounts(reader, category.countLines);
            each(record);
        }
        if (reader.AtEnd()) return index + 1;
    }
    return index;
}

// Under the shared lock, so that an append in progress is never read half-done.
std::optional<std::vector<ScoreRecord>> ReadDatabaseRecords(const std::string& path,
                                                            const Category& category,
                                                            platform::LinkRule rule) {
    std::vector<ScoreRecord> records;
    LineReader reader(path, rule);
    if (!reader.HoldSharedLock()) return std::nullopt;
    WalkDatabaseRecords(reader, category,
                        [&records](ScoreRecord& record) { records.push_back(record); });
    return records;
}

std::optional<ScoreRecord> ReadResultsRecord(const std::string& path, const Category& category) {
    const ResultsFileAnswer answer = ReadResultsFile(path, category.name);
    if (answer.status != ResultsFileStatus::Ok) return std::nullopt;
    LineReader reader(path, platform::LinkRule::OwnOnly);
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
