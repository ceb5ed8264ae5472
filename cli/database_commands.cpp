// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/database_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cli/cli_arguments.h"
#include "cli/cli_messages.h"
#include "cli/json_text.h"
#include "cli/rate_units.h"
#include "cli/utf8_text.h"
#include "platform/error_text.h"
#include "platform/file_lock.h"
#include "platform/program_folder.h"
#include "results/database_records.h"
#include "results/line_limit.h"
#include "results/record_check.h"
#include "results/records_by_score.h"

namespace {

// Adds results files to the reference databases and lists a database as text or JSON. An import
// finds the file's category, takes a lock beside the database, reads the present records, checks
// the new one against them and appends it, in that order, so the check still holds when the append
// is made. A listing first scans the database for the device count in its heading, then reads the
// records and prints them as they arrive.
std::string Lowered(std::string text) {
    // tolower is undefined for most negative values, hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "cpu", "2d", "hdd" as the tests are named, or "CPU", "2D Card", "Hard Disk".
const Category* FindCategoryNamed(const std::string& text) {
    const std::string wanted = Lowered(text);
    for (const Category& category : Categories())
        if (wanted == TestName(category.kind) || wanted == Lowered(category.name)) return &category;
    return nullptr;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::uint64_t FileBytes(const std::string& path) {
    struct stat info {};
    // A size that cannot be had is 0; it only helps choose the listing's window.
    return stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// Importers on many machines may queue for the lock; each holds it for a
// check and one append.
constexpr std::chrono::seconds kImportPatience{60};

// Holds a lock that makes one importer's check and append one step, so that
// two machines importing the same record add it once. It is a file of its
// own beside the database: the append locks the database itself.
class ImportLock {
public:
    // A failed lock does not throw: the reason goes to error_, and the caller must find Error()
    // empty before it relies on the lock.
    explicit ImportLock(const std::string& databasePath) {
        const std::string path = databasePath + ".lock";
        // O_NOFOLLOW refuses a symbolic link under the lock's name. O_NONBLOCK keeps the read-only
        // open from waiting on a FIFO, which the fstat below then turns away.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
        // Another member of the team may own it: a read-only open locks as well.
        if (fd_ < 0 && errno == EACCES) fd_ = open(path.c_str(), O_RDONLY | kFlags);
        struct stat info {};
        if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
            error_ = path + ": is not a regular file";
            return;
        }
        if (fd_ < 0 || !platform::LockWithin(fd_, platform::LockKind::Exclusive, kImportPatience))
            error_ = path + ": cannot be locked: " + platform::ErrorText(errno);
    }
    // Closing ends the hold. The lock file stays: if it were removed, a waiting importer could
    // lock the old file while a newcomer locked a fresh one.
    ~ImportLock() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ImportLock(const ImportLock&) = delete;
    ImportLock& operator=(const ImportLock&) = delete;

    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

// Empty when the file's record was added, else why not.
std::string ImportOne(const std::string& file, const Category*& category) {
    category = CategoryOfResultsFile(file);
    // With no category there is nothing to compare with; the check is called for its wording of
    // the refusal.
    if (!category) return CheckResultsRecord(file, nullptr, {}).refusal;
    const std::string database = platform::ProgramFilePath(category->databaseFile);
    // Looked at before the lock, which could otherwise leave a lock file beside a database that is
    // not there.
    if (!IsRegularFile(database))
        return std::string("the ") + category->name + " database " + database +
               " does not exist or is not a regular file; copy the shipped one there first";
    // Held until the function returns. The records are read after this line, so an append by the
    // importer that held the lock before is among them.
    const ImportLock lock(database);
    if (!lock.Error().empty()) return lock.Error();
    const std::optional<std::vector<ScoreRecord>> present =
        ReadDatabaseRecords(database, *category);
    if (!present) return "the " + database + " database cannot be read to look for a duplicate";
    const RecordCheck check = CheckResultsRecord(file, category, *present);
    if (!check.refusal.empty()) return check.refusal;
    const ScoreRecord& record = *check.record;
    const std::string error =
        AppendDatabaseRecord(*category, record.description, record.score, record.counts);
    if (!error.empty()) return "cannot be appended to " + database + ": " + error;
    return {};
}

std::string JsonRecord(const Category& category, const ScoreRecord& record) {
    const auto& units = RateUnitsOf(category.kind);
    std::string json = "{\"score\":" + std::to_string(record.score) +
                       ",\"description\":" + JsonString(record.description) + ",\"rates\":[";
    // Counts and units pair up by position, and the shorter list sets the end: three counts with
    // two units give two rates.
    for (std::size_t i = 0; i < record.counts.size() && i < units.size(); ++i)
        json += std::string(i > 0 ? "," : "") + "{\"value\":" + std::to_string(record.counts[i]) +
                ",\"unit\":" + JsonString(units[i]) + "}";
    return json + "]}";
}

// Written by length and not as a format, so a percent sign in a description stays as it is.
void PrintText(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

// A refused file does not end the call: the rest are still tried, and one refusal is enough to
// make the status kExitFailed. An empty list gives kExitDone.
int ImportResultsFiles(const std::vector<std::string>& files) {
    int status = kExitDone;
    for (const std::string& file : files) {
        const Category* category = nullptr;
        const std::string refusal = ImportOne(file, category);
        if (!refusal.empty()) {
            PrintError(PrintableText(file) + ": " + refusal);
            status = kExitFailed;
            continue;
        }
        std::printf("%s: added to the %s database\n", PrintableText(file).c_str(), category->name);
    }
    std::fflush(stdout);
    return status;
}

int ListDatabase(const std::string& categoryText, bool json) {
    const Category* category = FindCategoryNamed(categoryText);
    if (!category) {
        return RefuseArguments("no category is called \"" + categoryText +
                               "\"; the categories are cpu, fpu, 2d and hdd");
    }
    const std::string path = platform::ProgramFilePath(category->databaseFile);
    if (!IsRegularFile(path)) {
        PrintError(std::string("the ") + category->name + " database " + path +
                   " does not exist or is not a regular file");
        return kExitFailed;
    }
    // The count stands in the heading, so it is needed before the first record is printed.
    const std::uint32_t deviceCount = ScanDatabase(*category, nullptr);
    // The records are printed as they are read again, a window at a time, so
    // a large database never lies in memory whole, nor does its listing.
    RecordsByScore records(path, *category, ListingWindowBytes(FileBytes(path)));
    if (!records.IsOpen()) {
        PrintError(std::string("the ") + category->name + " database " + path + " cannot be read");
        return kExitFailed;
    }
    if (json)
        std::printf("{\"category\":%s,\"database\":%s,\"device_count\":%u,\"records\":[",
                    JsonString(category->name).c_str(), JsonString(path).c_str(), deviceCount);
    else
        std::printf("%s reference database %s\nThe database contains results for: %u devices.\n",
                    category->name, path.c_str(), deviceCount);
    bool first = true;
    const bool read = records.ForEach([&](const ScoreRecord& record) {
        if (json)
            PrintText((first ? "" : ",") + JsonRecord(*category, record));
        else
            std::printf("%10u  %s\n            %s\n", record.score,
                        PrintableText(record.description).c_str(),
                        RatesText(category->kind, record.counts).c_str());
        first = false;
    });
    // JSON cut short gets no closing bracket, so it cannot parse as a whole listing. Flushing
    // first puts the printed records ahead of the error message.
    if (!read) {
        std::fflush(stdout);
        PrintError(std::string("the ") + category->name + " database " + path +
                   " could not be read again to the end; the listing is cut short");
        return kExitFailed;
    }
    if (json) PrintText("]}\n");
    std::fflush(stdout);
    return kExitDone;
}
