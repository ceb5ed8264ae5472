// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/database_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "bench/kind_descriptor.h"
#include "cli/console/standard_output.h"
#include "cli/options/cli_messages.h"
#include "cli/options/cli_options.h"
#include "cli/report/utf8_text.h"
#include "platform/files/file_reach.h"
#include "platform/files/import_lock.h"
#include "platform/folders/program_folder.h"
#include "platform/text/error_text.h"
#include "results/database_records.h"
#include "results/line_limit.h"
#include "results/record_check.h"
#include "results/records_by_score.h"

namespace {

// Adds results files to the database of their category and lists the records of one. An import
// goes file by file through ImportOne, whose answer is a refusal text, empty on success. A listing
// looks the category up by name, makes sure that its database can be reached, counts the devices
// and then passes the records through the caller's writer one at a time. Both commands reach the
// database through ReachDatabase, so a missing or unreachable one is worded alike.
std::string Lowered(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, so each goes through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "cpu", "2d", "hdd" as the tests are named, or "CPU", "2D Card", "Hard Disk".
const Category* FindCategoryNamed(const std::string& text) {
    // The test name is compared as it stands, while the category's name is lowered as the typed
    // text is: "2D CARD" becomes "2d card" and matches "2D Card".
    const std::string wanted = Lowered(text);
    for (const Category& category : Categories())
        if (wanted == TestName(category.kind) || wanted == Lowered(category.name)) return &category;
    return nullptr;
}

// The data folder is anyone's who shares it: its files are reached without
// following a link.
constexpr platform::LinkRule kDataFolder = platform::LinkRule::Never;

// The category's database, or nothing and why not in `problem`, with `advice`
// on a missing one.
std::optional<platform::ReachedFile> ReachDatabase(const Category& category,
                                                   const std::string& path, const char* advice,
                                                   std::string& problem) {
    std::string error;
    std::optional<platform::ReachedFile> reached = platform::ReachFile(path, kDataFolder, error);
    // There are three outcomes: a file that exists is handed back, a path reached with no file
    // there gets the advice, and a path that could not be reached gets the platform's error.
    if (reached && reached->exists) return reached;
    const std::string database = std::string("the ") + category.name + " database " + path;
    problem = reached ? database + " does not exist" + advice : database + ": " + error;
    return std::nullopt;
}

std::uint64_t FileBytes(const std::string& path) {
    // A failed stat answers 0, the same as an empty file, so the result suits choosing a window
    // size but not telling whether the file exists.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// Empty when the file's record was added, else why not.
std::string ImportOne(const std::string& file, const Category*& category) {
    // This sets the caller's own pointer, because the success message needs the category's name
    // after the import is done.
    category = CategoryOfResultsFile(file);
    if (!category) return CheckResultsRecord(file, nullptr, {}).refusal;
    const std::string database = platform::ProgramFilePath(category->databaseFile);
    std::string problem;
    const std::optional<platform::ReachedFile> reached =
        ReachDatabase(*category, database, "; copy the shipped one there first", problem);
    if (!reached) return problem;
    // The lock is held until this function returns, so the record check, the search for a
    // duplicate and the append all run under it. Moving the search above it would let another
    // import add the same record in between.
    const platform::ImportLock lock(database, reached->mode);
    if (!lock.Error().empty()) return lock.Error();
    const RecordCheck check = CheckResultsRecord(file, category, {});
    if (!check.refusal.empty()) return check.refusal;
    const ScoreRecord& record = *check.record;
    // An empty optional means that the search itself failed. That refuses the import too, since
    // appending then could store a duplicate.
    const std::optional<bool> present =
        DatabaseHoldsRecord(database, *category, record, kDataFolder);
    if (!present) return "the " + database + " database cannot be read to look for a duplicate";
    if (*present) return DuplicateRefusal(*category);
    const std::string error =
        AppendDatabaseRecord(*category, record.description, record.score, record.counts);
    if (!error.empty()) return "cannot be appended to " + database + ": " + error;
    return {};
}

}  // namespace

int ImportResultsFiles(const std::vector<std::string>& files) {
    // A refused file does not stop the rest, and the status never goes back to done: with three
    // files and the second refused, the first and third are still added and the call answers
    // kExitFailed.
    int status = kExitDone;
    for (const std::string& file : files) {
        const Category* category = nullptr;
        const std::string refusal = ImportOne(file, category);
        if (!refusal.empty()) {
            PrintError(PrintableText(file + ": " + refusal));
            status = kExitFailed;
            continue;
        }
        WriteStandardOutput(PrintableText(file) + ": added to the " + category->name +
                            " database\n");
    }
    FlushStandardOutput();
    return status;
}

int ListDatabase(const std::string& categoryText, const ListingWriter& writer) {
    const Category* category = FindCategoryNamed(categoryText);
    if (!category) {
        return RefuseArguments("no category is called \"" + categoryText +
                               "\"; the categories are cpu, fpu, 2d and hdd");
    }
    const std::string path = platform::ProgramFilePath(category->databaseFile);
    std::string problem;
    // Only the success of the reach counts here. The reached file is dropped, and the reader below
    // opens the path again under the same link rule.
    if (!ReachDatabase(*category, path, "", problem)) {
        PrintError(PrintableText(problem));
        return kExitFailed;
    }
    // The device count belongs in the head, so the scan has to finish before the first record is
    // written.
    const std::uint32_t deviceCount = ScanDatabase(*category, nullptr);
    // The records are printed as they are read again, a window at a time, so
    // a large database never lies in memory whole, nor does its listing.
    RecordsByScore records(path, *category, ListingWindowBytes(FileBytes(path)), kDataFolder);
    if (!records.IsOpen()) {
        PrintError(PrintableText(std::string("the ") + category->name + " database " + path +
                                 " cannot be read"));
        return kExitFailed;
    }
    WriteStandardOutput(writer.Head(*category, path, deviceCount));
    // Tells the writer which record leads, so that a format with separators can leave out the
    // first one.
    bool first = true;
    const bool read = records.ForEach([&](const ScoreRecord& record) {
        WriteStandardOutput(writer.Record(*category, record, first));
        first = false;
    });
    // Records already written cannot be taken back, so the tail is left out and a JSON listing
    // stays visibly unclosed. The flush comes first to put the error after the records.
    if (!read) {
        FlushStandardOutput();
        PrintError(PrintableText(std::string("the ") + category->name + " database " + path +
                                 " could not be read again to the end; the listing is cut short"));
        return kExitFailed;
    }
    WriteStandardOutput(writer.Tail());
    FlushStandardOutput();
    return kExitDone;
}
