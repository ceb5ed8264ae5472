// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/score_files.h"

#include "platform/files/append_file.h"
#include "platform/files/replace_file.h"
#include "platform/folders/program_folder.h"
#include "results/current_score_folder.h"
#include "results/current_scores_cleanup.h"
#include "results/line_limit.h"
#include "results/line_reader.h"
#include "results/text_writer.h"

namespace {

// The current-score files and databases are in the data folder, which others
// may share; results files are where the user chose.
constexpr platform::LinkRule kDataFolder = platform::LinkRule::Never;
constexpr platform::LinkRule kUserNamed = platform::LinkRule::OwnOnly;

constexpr const char* kCredit = "the Kelvo Benchmark project";
constexpr const char* kCurrentBannerStart = "[Temporary file created by Kelvo Benchmark, ";

// Exactly the category's number of counts, so that a record always has its
// full number of count lines.
std::uint32_t CountAt(const std::vector<std::uint32_t>& counts, std::size_t i) {
    return i < counts.size() ? counts[i] : 0;
}

// Banner, category line, score, description and one line per count, each with
// its line break: the shape of current-score files and results files alike.
std::string ScoreFileBytes(const std::string& bannerStart, const char* categoryLine,
                           const Category& category, std::uint32_t score,
                           const std::string& description,
                           const std::vector<std::uint32_t>& counts) {
    TextBuilder text;
    text.Text(bannerStart).Text(kCredit).Text(".]").Break();
    text.Text(categoryLine).Break();
    text.Number(score).Break();
    text.Text(FitLine(description)).Break();
    for (int i = 0; i < category.countLines; ++i) text.Number(CountAt(counts, i)).Break();
    return text.Bytes();
}

// Reads one line into `line`, cut to what a reader hands on.
void ReadCutLine(LineReader& reader, std::string& line) {
    reader.ReadLine(line, kLineKeep);
    line.resize(LineCut(line));
}

std::uint32_t ReadScoreLine(LineReader& reader) {
    std::string line;
    ReadCutLine(reader, line);
    return ParseNumber(line);
}

// Opens a file of the current-score shape and reads its score from line 3.
std::optional<std::uint32_t> OpenAtScore(LineReader& reader) {
    if (!reader.IsOpen()) return std::nullopt;
    reader.SkipLine();
    reader.SkipLine();
    return ReadScoreLine(reader);
}

}  // namespace

std::string WriteCurrentScore(const Category& category, std::uint32_t score,
                              const std::string& description,
                              const std::vector<std::uint32_t>& counts) {
    const std::string path = CurrentScorePath(category);
    std::optional<platform::FileIdentity> placed;
    std::string error =
        platform::ReplaceFile(path,
                              ScoreFileBytes(kCurrentBannerStart, category.currentCategoryLine,
                                             category, score, description, counts),
                              kDataFolder, &placed);
    if (placed) NoteWrittenCurrentScore(path, *placed);
    return error;
}

bool CurrentScoreExists(const Category& category) {
    return LineReader(CurrentScorePath(category), kDataFolder).IsOpen();
}

std::optional<std::uint32_t> ReadCurrentScore(const Category& category) {
    LineReader reader(CurrentScorePath(category), kDataFolder);
    return OpenAtScore(reader);
}

std::optional<ScoreRecord> ReadCurrentRecord(const Category& category) {
    LineReader reader(CurrentScorePath(category), kDataFolder);
    const std::optional<std::uint32_t> score = OpenAtScore(reader);
    if (!score) return std::nullopt;
    ScoreRecord record;
    record.score = *score;
    ReadCutLine(reader, record.description);
    for (int i = 0; i < category.countLines; ++i) record.counts.push_back(reader.ReadNumber());
    return record;
}

std::uint32_t ScanDatabase(const Category& category, const DatabaseVisitor& visitor) {
    LineReader reader(DatabaseFilePath(category), kDataFolder);
    if (!reader.HoldSharedLock()) return 0;
    reader.SkipLine();
    if (reader.AtEnd()) return 0;
    std::uint32_t records = 0;
    std::string description;
    std::string scoreLine;
    while (reader.ReadLine(description, kLineKeep)) {
        // The line break (or the end of the file) becomes one space.
        description.resize(LineCut(description));
        description.push_back(' ');
        reader.ReadLine(scoreLine, kLineKeep);
        scoreLine.resize(LineCut(scoreLine));
        const std::uint32_t score = ParseNumber(scoreLine);
        reader.SkipWhiteSpace();
        ++records;
        if (visitor) visitor(description, score);
        for (int i = 0; i < category.countLines; ++i) reader.SkipLine();
        if (reader.AtEnd()) break;
    }
    return records;
}

std::string DatabaseFilePath(const Category& category) {
    return platform::ProgramFilePath(category.databaseFile);
}

std::string AppendDatabaseRecord(const Category& category, const std::string& description,
                                 std::uint32_t score, const std::vector<std::uint32_t>& counts) {
    // The line break that ends the line before the record is left out when
    // the file already ends with one.
    TextBuilder lineBreak;
    lineBreak.Break();
    TextBuilder text;
    text.Text(FitLine(description)).Break().Number(score);
    for (int i = 0; i < category.countLines; ++i) text.Break().Number(CountAt(counts, i));
    return platform::AppendToFile(DatabaseFilePath(category), lineBreak.Bytes(), text.Bytes(),
                                  kDataFolder);
}

std::string WriteResultsFile(const std::string& path, const Category& category, std::uint32_t score,
                             const std::string& description,
                             const std::vector<std::uint32_t>& counts) {
    return platform::ReplaceFile(
        path,
        ScoreFileBytes(category.resultsBanner, category.resultsCategoryLine, category, score,
                       description, counts),
        kUserNamed);
}

ResultsFileAnswer ReadResultsFile(const std::string& path, const std::string& categoryName) {
    ResultsFileAnswer answer;
    LineReader reader(path, kUserNamed);
    if (!reader.IsOpen()) {
        answer.error = reader.Error();
        return answer;
    }
    reader.SkipLine();
    std::string categoryLine;
    ReadCutLine(reader, categoryLine);
    if (categoryLine.find(categoryName) == std::string::npos) {
        answer.status = ResultsFileStatus::OtherCategory;
        return answer;
    }
    answer.status = ResultsFileStatus::Ok;
    answer.score = ReadScoreLine(reader);
    ReadCutLine(reader, answer.description);
    return answer;
}
