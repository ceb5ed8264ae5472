// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "cli_process.h"
#include "file_bytes.h"
#include "results/database_records.h"
#include "results/record_check.h"
#include "results/score_files.h"
#include "support/other_user.h"

namespace fs = std::filesystem;

namespace {

// The lookup's result is dereferenced unchecked, so the names in these two helpers must stay ones
// that FindCategory knows.
const Category& Cpu() { return *FindCategory("CPU"); }
const Category& Hdd() { return *FindCategory("Hard Disk"); }

// A team's shared folder: a copy of the shipped databases, nothing else.
class SharedFolderTest : public testing::Test {
protected:
    // mkdtemp replaces the X's in place, which is why it gets the string's own writable buffer and
    // why folder_ is set only afterwards. The parent folder must exist first. Each test gets a
    // fresh folder, so its imports reach neither the shipped databases nor another test.
    void SetUp() override {
        fs::create_directories(KELVO_CLI_TEST_ROOT);
        std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/shared-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder_ = pattern;
        for (const Category& category : Categories())
            fs::copy_file(CliProgramFolder() + "/" + category.databaseFile,
                          folder_ + "/" + category.databaseFile);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Database(const Category& category) const {
        return folder_ + "/" + category.databaseFile;
    }

    // A results file as "Save to file..." writes it, its score from its rates.
    std::string Saved(const std::string& name, const Category& category,
                      const std::string& description, const std::vector<std::uint32_t>& counts) {
        std::string path = folder_ + "/" + name + ".kvr";
        WriteResultsFile(path, category, ScoreOfCounts(category, counts), description, counts);
        return path;
    }

    std::string folder_;
};

TEST_F(SharedFolderTest, ImportAddsAcceptedFilesAndNamesEachRefusalWithItsReason) {
    const std::string cpu = Saved("cpu", Cpu(), "[ New CPU ]", {4000, 2000});
    const std::string disk = Saved("disk", Hdd(), "[ 1000 MB Partition ]", {90000000, 80000000});
    const std::string same = Saved("same", Cpu(), "[ New CPU ]", {4000, 2000});
    const std::string junk = folder_ + "/junk.kvr";
    WriteFile(junk, "not a results file\r\n");
    const std::string before = ReadFile(Database(Cpu()));

    const CliOutcome outcome = RunCliProcess(
        {"import", cpu, disk, same, junk, folder_ + "/missing.kvr"}, {{"KELVO_DATA_DIR", folder_}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.out,
              cpu + ": added to the CPU database\n" + disk + ": added to the Hard Disk database\n");
    EXPECT_NE(outcome.err.find(same + ": is already in the CPU database"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find(junk + ": is not a results file of any category"),
              std::string::npos);
    EXPECT_NE(outcome.err.find("missing.kvr: cannot be opened"), std::string::npos);

    // The record goes after the shipped ones, as the Results tab's append writes it.
    const std::string after = ReadFile(Database(Cpu()));
    EXPECT_EQ(after, before + "\r\n[ New CPU ]\r\n3333\r\n4000\r\n2000");
    const std::vector<ScoreRecord> disks =
        ReadDatabaseRecords(Database(Hdd()), Hdd(), platform::LinkRule::Never).value();
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[1].counts, (std::vector<std::uint32_t>{90000000, 80000000}));
}

TEST_F(SharedFolderTest, DatabaseListsRecordsByScoreWithTheDeviceCount) {
    const std::string low = Saved("low", Cpu(), "[ Slow \"quoted\" \x1b[2J CPU ]", {30, 30});
    const std::string high = Saved("high", Cpu(), "[ Fast CPU ]", {90000, 60000});
    const std::size_t count =
        ReadDatabaseRecords(Database(Cpu()), Cpu(), platform::LinkRule::Never).value().size();
    ASSERT_EQ(RunCliProcess({"import", "--data-dir", folder_, low, high}).exitStatus, 0);

    const CliOutcome text = RunCliProcess({"database", "CPU", "--data-dir=" + folder_});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_NE(text.out.find("The database contains results for: " + std::to_string(count + 2) +
                            " devices."),
              std::string::npos);
    const auto fast = text.out.find("80000  [ Fast CPU ]");
    const auto shipped = text.out.find("10699  [ AMD EPYC, 2245 MHz ]");
    // A description cannot steer the terminal: its escape is shown as U+FFFD.
    const auto slow = text.out.find("30  [ Slow \"quoted\" \xEF\xBF\xBD[2J CPU ]");
    ASSERT_NE(slow, std::string::npos) << text.out;
    EXPECT_LT(fast, shipped) << text.out;
    EXPECT_LT(shipped, slow) << text.out;
    EXPECT_NE(text.out.find("90000 matrix multiplications per minute, 60000 list sorts per minute"),
              std::string::npos);

    const CliOutcome json =
        RunCliProcess({"database", "cpu", "--json"}, {{"KELVO_DATA_DIR", folder_}});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed.at("device_count"), count + 2);
    ASSERT_EQ(parsed.at("records").size(), count + 2);
    EXPECT_EQ(parsed["records"][0].at("score"), 80000);
    const nlohmann::json& slowest = parsed["records"].back();
    EXPECT_EQ(slowest.at("description"), "[ Slow \"quoted\" \x1b[2J CPU ]");
    EXPECT_EQ(slowest["rates"][1].at("unit"), "list sorts per minute");
}

// The hard disk's records are listed in the result line's units, KB/s of 1024 bytes.
TEST_F(SharedFolderTest, DatabaseListsTheHardDiskRatesAsTheResultLineDoes) {
    const std::string disk = Saved("disk", Hdd(), "[ 1000 MB Partition ]", {90000000, 80000000});
    ASSERT_EQ(RunCliProcess({"import", "--data-dir", folder_, disk}).exitStatus, 0);
    const CliOutcome text = RunCliProcess({"database", "hdd", "--data-dir", folder_});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_NE(
        text.out.find("  [ 1000 MB Partition ]\n            87890 KB/s read, 78125 KB/s write\n"),
        std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("bytes"), std::string::npos) << text.out;
}

// A named folder is used as it is: one that is missing or lacks a database
// is an error that says so, and nothing is created in its place.
TEST_F(SharedFolderTest, AMissingFolderOrDatabaseIsAnErrorAndNothingIsCreated) {
    const std::string file = Saved("cpu", Cpu(), "[ New CPU ]", {4000, 2000});
    const std::string missing = folder_ + "/not-mounted";
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"import", file},
         {{"KELVO_DATA_DIR", missing}},
         1,
         "the data folder " + missing + " does not exist (KELVO_DATA_DIR)"},
        {{"database", "cpu", "--data-dir", missing},
         {{"KELVO_DATA_DIR", folder_}},
         1,
         "the data folder " + missing + " does not exist (--data-dir)"},
        {{"database", "cpu", "--data-dir", file}, {}, 1, "is not a folder"},
        {{"cpu", "--seconds", "0", "--data-dir", missing}, {}, 1, "does not exist"},
        {{"all", "--seconds", "0", "--data-dir", missing}, {}, 1, "does not exist"},
        {{"database", "gpu", "--data-dir", folder_}, {}, 2, "no category is called \"gpu\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const CliOutcome outcome = RunCliProcess(c.arguments, c.environment);
        EXPECT_EQ(outcome.exitStatus, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_FALSE(fs::exists(missing));
    }

    fs::remove(Database(Cpu()));
    const CliOutcome outcome = RunCliProcess({"import", file}, {{"KELVO_DATA_DIR", folder_}});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find(Database(Cpu()) + " does not exist"), std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(Database(Cpu())));
}

// A folder's name may hold terminal escapes: wherever the data folder or a
// database in it is named, its controls are shown as U+FFFD.
TEST_F(SharedFolderTest, TheDataFolderIsNamedWithoutItsControls) {
    const std::string name = "/x\x1b]0;PWN\a";
    const std::string shown = "/x\xEF\xBF\xBD]0;PWN\xEF\xBF\xBD";
    const std::string missing = folder_ + name + "-missing";
    const std::string empty = folder_ + name + "-empty";
    const std::string full = folder_ + name + "-full";
    fs::create_directories(empty);
    fs::create_directories(full);
    fs::copy_file(Database(Cpu()), full + "/" + Cpu().databaseFile);
    const std::string file = Saved("cpu", Cpu(), "[ New CPU ]", {4000, 2000});
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        std::string said;  // where the name is shown
    } cases[] = {
        {{"database", "cpu", "--data-dir", missing},
         {},
         shown + "-missing does not exist (--data-dir)"},
        {{"database", "cpu"},
         {{"KELVO_DATA_DIR", missing}},
         shown + "-missing does not exist (KELVO_DATA_DIR)"},
        {{"cpu", "--seconds", "0", "--data-dir", missing}, {}, shown + "-missing does not exist"},
        {{"database", "cpu", "--data-dir", empty},
         {},
         shown + "-empty/CPUDatabase.kvr does not exist"},
        {{"import", file, "--data-dir", empty},
         {},
         shown + "-empty/CPUDatabase.kvr does not exist"},
        {{"database", "cpu", "--data-dir", full},
         {},
         "CPU reference database " + folder_ + shown + "-full/CPUDatabase.kvr\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const CliOutcome outcome = RunCliProcess(c.arguments, c.environment);
        const std::string printed = outcome.out + outcome.err;
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        EXPECT_EQ(printed.find_first_of("\x1b\a"), std::string::npos) << printed;
    }
}

// The lock file beside a shared database is anyone's to plant: a link or a
// pipe there refuses the import, and what it leads to is left as it was.
TEST_F(SharedFolderTest, APlantedLockFileRefusesTheImportAndStaysAsItWas) {
    const std::string file = Saved("cpu", Cpu(), "[ New CPU ]", {4000, 2000});
    const std::string lock = Database(Cpu()) + ".lock";
    const std::string victim = folder_ + "/victim";
    WriteFile(victim, "keep\n");
    const std::string before = ReadFile(Database(Cpu()));
    const struct {
        const char* name;
        void (*plant)(const std::string& lock, const std::string& victim);
        const char* reason;
    } cases[] = {
        {"link", [](const std::string& l, const std::string& v) { fs::create_symlink(v, l); },
         "cannot be locked: Is a symbolic link in the data folder, where links are never followed"},
        {"pipe", [](const std::string& l, const std::string&) { mkfifo(l.c_str(), 0600); },
         "cannot be locked: Is a named pipe, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(lock);
        c.plant(lock, victim);
        const CliOutcome outcome = RunCliProcess({"import", file}, {{"KELVO_DATA_DIR", folder_}});
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_NE(outcome.err.find(lock + ": " + c.reason), std::string::npos) << outcome.err;
        EXPECT_EQ(ReadFile(victim), "keep\n");
        EXPECT_EQ(ReadFile(Database(Cpu())), before);
    }
}

// The first importer, under a private umask, makes the lock file with the
// database's modes, so that the rest of the team can still import.
TEST_F(SharedFolderTest, TheLockFileTakesTheDatabasesModesWhateverTheUmask) {
    ASSERT_EQ(chmod(folder_.c_str(), 01777), 0);
    ASSERT_EQ(chmod(Database(Cpu()).c_str(), 0666), 0);
    const std::string first = Saved("first", Cpu(), "[ First ]", {4000, 2000});
    const std::string second = Saved("second", Cpu(), "[ Second ]", {5000, 2000});
    const mode_t umaskBefore = umask(077);
    const CliOutcome outcome = RunCliProcess({"import", "--data-dir", folder_, first});
    umask(umaskBefore);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(fs::status(Database(Cpu()) + ".lock").permissions(), fs::perms(0666));

    const std::string cannot = CannotSwitchUsers();
    if (!cannot.empty()) GTEST_SKIP() << "another user's import is not tried: " << cannot;
    ChildSetup otherUser;
    otherUser.asOtherUser = true;
    const CliOutcome other =
        RunCliProcess({"import", "--data-dir", folder_, second}, {}, otherUser);
    EXPECT_EQ(other.exitStatus, 0) << other.err;
    EXPECT_EQ(ReadDatabaseRecords(Database(Cpu()), Cpu(), platform::LinkRule::Never)
                  .value()
                  .back()
                  .description,
              "[ Second ]");
}

// Sixteen machines importing at once into one shared folder: every record
// lands exactly once, one that all of them import among their own included,
// and a reader sees whole records at every moment.
TEST_F(SharedFolderTest, ManyProcessesImportingAtOnceLoseNothing) {
    constexpr int kProcesses = 16, kFilesEach = 25;
    const std::string everyones = Saved("everyone", Cpu(), "[ Everyone's ]", {999, 500});
    const std::size_t shipped =
        ReadDatabaseRecords(Database(Cpu()), Cpu(), platform::LinkRule::Never).value().size();
    std::vector<std::vector<std::string>> arguments(kProcesses, {"import"});
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kFilesEach; ++i) {
            const std::string name = "m" + std::to_string(p) + "-" + std::to_string(i);
            arguments[p].push_back(
                Saved(name, Cpu(), "[ Machine " + name + " ]",
                      {1000u + static_cast<std::uint32_t>(p * kFilesEach + i), 500}));
            if (i == p % kFilesEach) arguments[p].push_back(everyones);
        }

    std::atomic<bool> done{false};
    std::string torn;
    std::thread reader([&] {
        std::size_t seen = 0;
        while (!done && torn.empty()) {
            const auto read =
                ReadDatabaseRecords(Database(Cpu()), Cpu(), platform::LinkRule::Never);
            if (!read) {
                torn = "the database could not be read";
                break;
            }
            const std::vector<ScoreRecord>& records = *read;
            if (records.size() < seen) torn = "records went missing";
            seen = records.size();
            for (const ScoreRecord& record : records)
                if (record.counts.size() != 2 ||
                    record.score != ScoreOfCounts(Cpu(), record.counts))
                    torn = "a torn record: " + record.description;
        }
    });
    std::vector<std::unique_ptr<CliProcess>> importers;
    for (int p = 0; p < kProcesses; ++p)
        importers.push_back(std::make_unique<CliProcess>(
            arguments[p], std::map<std::string, std::string>{{"KELVO_DATA_DIR", folder_}}));
    int addedEveryones = 0;
    for (auto& importer : importers) {
        const CliOutcome outcome = importer->Finish();
        if (outcome.out.find(everyones + ": added") != std::string::npos) {
            ++addedEveryones;
            EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
        } else {
            EXPECT_EQ(outcome.exitStatus, 1);
            EXPECT_EQ(outcome.err, "kelvo-cli: " + everyones +
                                       ": is already in the CPU database (same description and "
                                       "rates)\n");
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, "");
    EXPECT_EQ(addedEveryones, 1);

    const std::vector<ScoreRecord> records =
        ReadDatabaseRecords(Database(Cpu()), Cpu(), platform::LinkRule::Never).value();
    ASSERT_EQ(records.size(), shipped + 1 + kProcesses * kFilesEach);
    std::set<std::string> descriptions;
    for (const ScoreRecord& record : records) descriptions.insert(record.description);
    EXPECT_EQ(descriptions.size(), records.size());
}

}  // namespace
