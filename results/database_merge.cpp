// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/database_merge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/kind_descriptor.h"
#include "platform/files/replace_file.h"
#include "results/database_records.h"
#include "results/line_limit.h"
#include "results/record_check.h"
#include "results/text_writer.h"

namespace fs = std::filesystem;

namespace {

// Merges contributed records into the shipped databases in two phases: the new contents are built
// in memory while refusals are collected, and files are written only when there are none. Each
// shipped file is read both as raw bytes, to be extended, and as parsed records, against which
// contributions are checked. An accepted contribution joins both, so the files after it are
// checked against it too.
constexpr const char* kContributionExtension = ".kvr";

struct MergedDatabase {
    const Category* category;
    std::string bytes;
};

// A file that cannot be opened gives an empty string, just as an empty file does; the caller
// refuses both alike.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record as an append to the program's database writes it: after a line
// break, unless the database already ends with one.
std::string RecordBytes(const Category& category, const ScoreRecord& record,
                        const std::string& before) {
    TextBuilder text;
    // When `before` ends in "100" a break comes first, when it ends in "100\n" none does. No break
    // follows the record's last line, so the next record brings its own.
    if (before.empty() || before.back() != '\n') text.Break();
    text.Text(FitLine(record.description)).Break().Number(record.score);
    // The index is not checked here: a record with fewer counts than the category's lines must be
    // refused beforehand, as CheckResultsRecord does.
    for (int i = 0; i < category.countLines; ++i) text.Break().Number(record.counts[i]);
    return text.Bytes();
}

// A directory is listed in no particular order, so the sort is what makes the merged bytes
// repeatable. A folder that cannot be opened gives an empty list, so a category without
// contributions needs no folder.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return entries;
}

// Any folder that is not a category's is most likely a misspelt one: its
// files would be left out without a word.
void CheckFolderNames(const fs::path& contributions, std::vector<std::string>& refusals) {
    for (const fs::path& entry : SortedEntries(contributions)) {
        // Plain files beside the category folders are passed over without a refusal.
        if (!fs::is_directory(entry)) continue;
        const std::string name = entry.filename().string();
        const auto named = [&](const Category& c) { return name == ContributionFolderName(c); };
        if (std::none_of(Categories().begin(), Categories().end(), named))
            refusals.push_back(entry.string() +
                               ": is not a category's folder (cpu, fpu, 2d or hdd)");
    }
}

void AddContributions(const fs::path& folder, MergedDatabase& merged,
                      std::vector<ScoreRecord>& present, std::vector<std::string>& refusals) {
    for (const fs::path& file : SortedEntries(folder)) {
        // The match is exact, so "a.KVR" or a subfolder "old" is refused as well, and a single
        // refusal keeps every database from being written.
        if (file.extension() != kContributionExtension) {
            refusals.push_back(file.string() + ": is not a results file (.kvr)");
            continue;
        }
        const RecordCheck check = CheckResultsRecord(file.string(), merged.category, present);
        if (!check.refusal.empty()) {
            refusals.push_back(file.string() + ": " + check.refusal);
            continue;
        }
        present.push_back(*check.record);
        // Stored in the form a database line would have, because the duplicate check compares
        // stored descriptions as they stand with the fitted text of the candidate.
        present.back().description = FitLine(check.record->description);
        merged.bytes += RecordBytes(*merged.category, *check.record, merged.bytes);
    }
}

}  // namespace

const char* ContributionFolderName(const Category& category) { return TestName(category.kind); }

std::vector<std::string> MergeContributions(const std::string& shippedFolder,
                                            const std::string& contributionsFolder,
                                            const std::string& outputFolder) {
    std::vector<std::string> refusals;
    std::vector<MergedDatabase> merged;
    CheckFolderNames(contributionsFolder, refusals);
    for (const Category& category : Categories()) {
        const fs::path shipped = fs::path(shippedFolder) / category.databaseFile;
        MergedDatabase database{&category, Contents(shipped)};
        // Gives up this category only; the others are still checked, so that one run reports their
        // refusals too.
        if (database.bytes.empty()) {
            refusals.push_back(shipped.string() + ": is missing or empty");
            continue;
        }
        std::vector<ScoreRecord> present =
            ReadDatabaseRecords(shipped.string(), category, platform::LinkRule::OwnOnly)
                .value_or(std::vector<ScoreRecord>{});
        AddContributions(fs::path(contributionsFolder) / ContributionFolderName(category), database,
                         present, refusals);
        merged.push_back(std::move(database));
    }
    // Nothing has been written up to here. After this point a failed write is noted and the loop
    // goes on, so databases already replaced stay replaced.
    if (!refusals.empty()) return refusals;
    for (const MergedDatabase& database : merged) {
        const std::string path = outputFolder + "/" + database.category->databaseFile;
        const std::string error =
            platform::ReplaceFile(path, database.bytes, platform::LinkRule::OwnOnly);
        if (!error.empty()) refusals.push_back(path + ": cannot be written: " + error);
    }
    return refusals;
}
