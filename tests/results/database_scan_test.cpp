// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <thread>
#include <utility>

#include "results/categories.h"
#include "results/database_records.h"
#include "results/records_by_score.h"
#include "results/score_files.h"
#include "score_folder.h"

namespace {

using Records = std::vector<std::pair<std::string, std::uint32_t>>;

// One database file and what a scan of it must report. The kind matters as much as the bytes: a
// record is a description line, a score line and the kind's count lines, two in the Cpu and Fpu
// cases and three for Card2D.
struct ScanCase {
    // Becomes the test's name suffix, so it must be unique and hold letters and digits only.
    const char* name;
    TestKind kind;
    std::string file;
    // Descriptions are written with the one space that the scan puts after them, so "Core A" in
    // the file is "Core A " here.
    Records records;
};

// Longer than the 254 characters a scan keeps of a description. The case uses it as header and as
// description: the other 346 characters must be dropped with their line, or they would pass for
// the score line.
const std::string kLong(600, 'L');

// The first line is the header, whatever it says. A score that is no number, or too big for 32
// bits such as 99999999999, counts as 0 and its record is still visited. Blank lines are skipped
// before the counts but not in place of a score: in "Core A", blank, 1, 2 the score is 0 and 1 and
// 2 are the counts, which leaves Core B in step.
const ScanCase kScans[] = {
    {"Empty", TestKind::Cpu, "", {}},
    {"HeaderOnlyWithoutBreak", TestKind::Cpu, "CPU reference scores", {}},
    {"HeaderOnlyWithBreak", TestKind::Cpu, "CPU reference scores\r\n", {}},
    {"OneRecord", TestKind::Cpu, "H\r\nCore A\r\n1100\r\n1200\r\n900", {{"Core A ", 1100}}},
    {"TrailingBreakAfterLastRecord",
     TestKind::Cpu,
     "H\r\nCore A\r\n1100\r\n1200\r\n900\r\nCore B\r\n800\r\n1\r\n2\r\n",
     {{"Core A ", 1100}, {"Core B ", 800}}},
    {"LineFeedsOnly",
     TestKind::Cpu,
     "H\nCore A\n1100\n1200\n900\nCore B\n800\n1\n2",
     {{"Core A ", 1100}, {"Core B ", 800}}},
    {"MixedBreaks",
     TestKind::Fpu,
     "H\nCore A\r\n1100\n1200\r\n900\r\nCore B\n800\r\n1\n2",
     {{"Core A ", 1100}, {"Core B ", 800}}},
    {"EmptyDescriptionIsOneSpace", TestKind::Cpu, "H\r\n\r\n1100\r\n1\r\n2", {{" ", 1100}}},
    {"ThreeCountLinesForTheCard",
     TestKind::Card2D,
     "H\r\nCard A\r\n52\r\n1\r\n2\r\n3\r\nCard B\r\n51\r\n4\r\n5\r\n6",
     {{"Card A ", 52}, {"Card B ", 51}}},
    {"OverLongLinesKeepTheRecords",
     TestKind::Cpu,
     kLong + "\r\n" + kLong + "\r\n1100\r\n1\r\n2\r\nCore B\r\n800\r\n1\r\n2",
     {{std::string(254, 'L') + " ", 1100}, {"Core B ", 800}}},
    {"ScoreThatDoesNotParseIsZero",
     TestKind::Cpu,
     "H\r\nCore A\r\nabc\r\n1\r\n2\r\nCore B\r\n99999999999\r\n1\r\n2",
     {{"Core A ", 0}, {"Core B ", 0}}},
    {"RestOfScoreLineAndBlankLinesSkipped",
     TestKind::Cpu,
     "H\r\nCore A\r\n  1100 points\r\n\r\n  \r\n1\r\n2\r\nCore B\r\n800\r\n1\r\n2",
     {{"Core A ", 1100}, {"Core B ", 800}}},
    {"BlankScoreLineDoesNotShiftTheRecord",
     TestKind::Cpu,
     "H\r\nCore A\r\n\r\n1\r\n2\r\nCore B\r\n800\r\n1\r\n2",
     {{"Core A ", 0}, {"Core B ", 800}}},
    {"DescriptionCutShortByTheEnd",
     TestKind::Cpu,
     "H\r\nCore A\r\n1100\r\n1\r\n2\r\nCore B",
     {{"Core A ", 1100}, {"Core B ", 0}}},
};

class DatabaseScanTest : public ScoreFolderTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(DatabaseScanTest, VisitsEachRecordInFileOrder) {
    const Category& category = CategoryOf(GetParam().kind);
    Put(category.databaseFile, GetParam().file);
    Records seen;
    // The returned count is checked apart from the visits, because callers may pass no visitor and
    // rely on the number alone.
    const std::uint32_t count = ScanDatabase(
        category, [&](const std::string& d, std::uint32_t score) { seen.emplace_back(d, score); });
    EXPECT_EQ(seen, GetParam().records);
    EXPECT_EQ(count, GetParam().records.size());
}

// Highest score first, equal scores in file order, whatever the window: a
// window of one record walks the file once per record.
TEST_P(DatabaseScanTest, ListsTheRecordsByScoreInWindowsOfAnySize) {
    const Category& category = CategoryOf(GetParam().kind);
    std::string file = GetParam().file;
    // Equal scores to keep in order, the last one with a final line break.
    if (!GetParam().records.empty())
        for (const char* tie :
             {"\r\nTie A\r\n800\r\n1\r\n2\r\n3", "\r\nTie B\r\n800\r\n4\r\n5\r\n6\r\n"})
            file += tie;
    Put(category.databaseFile, file);
    const std::string path = PathOf(category.databaseFile);
    // The expected list comes from the plain reader, not from the table, so it also holds the
    // counts and whatever records the added lines form.
    std::vector<ScoreRecord> expected =
        ReadDatabaseRecords(path, category, platform::LinkRule::Never).value();
    ASSERT_EQ(expected.size(), ScanDatabase(category, nullptr));
    // The comparison is strict, so equal scores count as equivalent and the stable sort leaves
    // them in file order, the order the listing must reproduce.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });
    // One record forces a new walk for each record, 300 holds any of these files in one walk, and
    // the largest value shows that the window size is not used unchecked in a sum or an
    // allocation.
    for (const std::size_t window :
         {std::size_t{1}, std::size_t{300}, std::numeric_limits<std::size_t>::max()}) {
        SCOPED_TRACE(window);
        RecordsByScore records(path, category, window, platform::LinkRule::Never);
        ASSERT_TRUE(records.IsOpen());
        std::vector<ScoreRecord> listed;
        EXPECT_TRUE(records.ForEach([&](const ScoreRecord& r) { listed.push_back(r); }));
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].description, expected[i].description) << i;
            EXPECT_EQ(listed[i].score, expected[i].score) << i;
            EXPECT_EQ(listed[i].counts, expected[i].counts) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseScanTest, testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreFolderTest, AMissingDatabaseHasNoRecordsUntilTheFirstAppend) {
    const Category& hdd = CategoryOf(TestKind::Hdd);
    int visits = 0;
    // The counter runs on over both scans, so a final 1 also proves that the scan of the missing
    // file visited nothing.
    const auto visit = [&](const std::string&, std::uint32_t) { ++visits; };
    EXPECT_EQ(ScanDatabase(hdd, visit), 0u);
    AppendDatabaseRecord(hdd, "", 7, {20480, 10240});
    EXPECT_EQ(ScanDatabase(hdd, visit), 1u);
    EXPECT_EQ(visits, 1);
}

TEST_F(ScoreFolderTest, ALargeDatabaseIsReadAcrossTheReadBuffer) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    std::string file = "Header";
    const std::uint32_t records = 150000;
    // Record i carries i in its description and as its score, so a byte lost or read twice where
    // one buffer ends and the next begins breaks the sequence. The file comes to about 5.9 million
    // bytes.
    for (std::uint32_t i = 0; i < records; ++i)
        file += "\r\nProcessor number " + std::to_string(i) + "\r\n" + std::to_string(i) +
                "\r\n11\r\n22";
    Put(cpu.databaseFile, file);
    std::uint32_t expected = 0;
    bool inOrder = true;
    ScanDatabase(cpu, [&](const std::string& d, std::uint32_t score) {
        // Once false it stays false, which gives one failure at the end instead of up to 150000.
        inOrder = inOrder && score == expected &&
                  d == "Processor number " + std::to_string(expected) + " ";
        ++expected;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, records);
}

// An editor's final line break costs no blank line: the next append begins
// on the line after it and every record keeps its place.
TEST_F(ScoreFolderTest, AnAppendAfterAFinalLineBreakKeepsTheRecordsInStep) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    Put(cpu.databaseFile, "H\r\nCore A\r\n1100\r\n1\r\n2\r\n");
    // The two appends meet different endings: Core B follows a final break and must add none,
    // while Core C follows the bare "4" that Core B left and must put a break first.
    AppendDatabaseRecord(cpu, "Core B", 800, {3, 4});
    AppendDatabaseRecord(cpu, "Core C", 900, {5, 6});
    EXPECT_EQ(
        Contents(cpu.databaseFile),
        "H\r\nCore A\r\n1100\r\n1\r\n2\r\nCore B\r\n800\r\n3\r\n4\r\nCore C\r\n900\r\n5\r\n6");
    Records seen;
    ScanDatabase(cpu, [&](const std::string& d, std::uint32_t s) { seen.emplace_back(d, s); });
    EXPECT_EQ(seen, (Records{{"Core A ", 1100}, {"Core B ", 800}, {"Core C ", 900}}));
}

// A scan waits for an append in progress instead of reading half a record.
TEST_F(ScoreFolderTest, AScanWaitsForTheAppenderToLetGoOfTheDatabase) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    // The file stops inside Core B's score: a scan that did not wait would report 8 instead of
    // 800.
    Put(cpu.databaseFile, "H\r\nCore A\r\n1100\r\n1\r\n2\r\nCore B\r\n8");
    const int appender = open(PathOf(cpu.databaseFile).c_str(), O_WRONLY | O_APPEND);
    // The lock must be held before the scan starts. flock locks belong to the open file, not the
    // process, so the scan's own open of the database conflicts with this one even within one
    // process.
    ASSERT_EQ(flock(appender, LOCK_EX), 0);
    std::future<Records> scanned = std::async(std::launch::async, [&cpu] {
        Records seen;
        ScanDatabase(cpu, [&](const std::string& d, std::uint32_t s) { seen.emplace_back(d, s); });
        return seen;
    });
    // Gives the scan time to reach the lock. If it starts later than that, it finds the whole
    // record and the test still passes, only without having tried the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(write(appender, "00\r\n3\r\n4", 9), 9);
    // Closing the only descriptor releases the lock. It must come before get(), which would
    // otherwise wait for a scan that waits for this lock.
    close(appender);
    EXPECT_EQ(scanned.get(), (Records{{"Core A ", 1100}, {"Core B ", 800}}));
}

}  // namespace
