// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "results/categories.h"
#include "results/score_files.h"
#include "score_folder.h"

namespace {

// Pins the exact bytes of the three files that hold a score: the current-score file, a saved
// results file and the category's database. A table pairs the counts of each kind with the
// expected text, and the parameterised tests write through the score-file functions, then compare
// raw bytes or read the record back. The other tests cover repeated records, a database that
// already has content, awkward descriptions and a folder that does not exist. All of them work in
// the temporary program folder of their fixture, so the order in which they run does not matter.
struct LayoutCase {
    TestKind kind;
    // Listed in the order the files keep, so the same vector serves for writing and for comparing
    // what is read back.
    std::vector<std::uint32_t> counts;
    // Ends each line with CR LF and puts the score before the description. Its category line can
    // differ from the results file's: "2DCard" against "2D Card", "HDD" against "Hard Disk".
    const char* currentScoreFile;
    const char* resultsFile;
    // Here the description comes before the score, and CR LF precedes each record line instead of
    // following it, so nothing trails the last count.
    const char* databaseFile;
};

// The FPU row holds 4000000000, above the signed 32-bit maximum of 2147483647, so a count printed
// as signed would show up as negative. The card row ends in 0 to show that a zero count still gets
// its line.
const LayoutCase kLayouts[] = {
    {TestKind::Cpu,
     {1200, 900},
     "[Temporary file created by Kelvo Benchmark, the Kelvo Benchmark project.]\r\n"
     "CPU benchmark score:\r\n1100\r\nDevice 1\r\n1200\r\n900\r\n",
     "[Kelvo Benchmark CPU results file, the Kelvo Benchmark project.]\r\n"
     "CPU benchmark score:\r\n1100\r\nDevice 1\r\n1200\r\n900\r\n",
     "\r\nDevice 1\r\n1100\r\n1200\r\n900"},
    {TestKind::Fpu,
     {700, 4000000000u},
     "[Temporary file created by Kelvo Benchmark, the Kelvo Benchmark project.]\r\n"
     "FPU benchmark score:\r\n1100\r\nDevice 1\r\n700\r\n4000000000\r\n",
     "[Kelvo Benchmark FPU results file, the Kelvo Benchmark project.]\r\n"
     "FPU benchmark score:\r\n1100\r\nDevice 1\r\n700\r\n4000000000\r\n",
     "\r\nDevice 1\r\n1100\r\n700\r\n4000000000"},
    {TestKind::Card2D,
     {52000, 3100, 0},
     "[Temporary file created by Kelvo Benchmark, the Kelvo Benchmark project.]\r\n"
     "2DCard benchmark score:\r\n1100\r\nDevice 1\r\n52000\r\n3100\r\n0\r\n",
     "[Kelvo Benchmark 2D Card results file, the Kelvo Benchmark project.]\r\n"
     "2D Card benchmark score:\r\n1100\r\nDevice 1\r\n52000\r\n3100\r\n0\r\n",
     "\r\nDevice 1\r\n1100\r\n52000\r\n3100\r\n0"},
    // Bytes read per second come before bytes written per second.
    {TestKind::Hdd,
     {20480, 10240},
     "[Temporary file created by Kelvo Benchmark, the Kelvo Benchmark project.]\r\n"
     "HDD benchmark score:\r\n1100\r\nDevice 1\r\n20480\r\n10240\r\n",
     "[Kelvo Benchmark Hard Disk results file, the Kelvo Benchmark project.]\r\n"
     "Hard Disk benchmark score:\r\n1100\r\nDevice 1\r\n20480\r\n10240\r\n",
     "\r\nDevice 1\r\n1100\r\n20480\r\n10240"},
};

// ScoreFolderTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScoreFileLayoutTest : public ScoreFolderTest,
                            public testing::WithParamInterface<LayoutCase> {};

TEST_P(ScoreFileLayoutTest, EachFileKindIsWrittenByteForByte) {
    const Category& category = CategoryOf(GetParam().kind);
    // Leaves a longer file behind: its description has 35 characters against 8 in the next write.
    // If that write did not replace the whole file, old bytes would remain at the end and the
    // comparison would fail.
    WriteCurrentScore(category, 9, "An earlier, longer description line", {1, 2, 3});
    WriteCurrentScore(category, 1100, "Device 1", GetParam().counts);
    EXPECT_EQ(Contents(category.currentScoreFile), GetParam().currentScoreFile);

    WriteResultsFile(PathOf("saved.kvr"), category, 1100, "Device 1", GetParam().counts);
    EXPECT_EQ(Contents("saved.kvr"), GetParam().resultsFile);

    // The first append creates the database with an empty header line.
    AppendDatabaseRecord(category, "Device 1", 1100, GetParam().counts);
    EXPECT_EQ(Contents(category.databaseFile), GetParam().databaseFile);
}

TEST_P(ScoreFileLayoutTest, CountsReadBackInTheirFileOrder) {
    const Category& category = CategoryOf(GetParam().kind);
    WriteCurrentScore(category, 1100, "Device 1", GetParam().counts);
    const std::optional<ScoreRecord> record = ReadCurrentRecord(category);
    // Stops the test here when nothing was read, since the lines below dereference the optional.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, 1100u);
    EXPECT_EQ(record->description, "Device 1");
    EXPECT_EQ(record->counts, GetParam().counts);

    // What the Results page saves from the record keeps that order.
    WriteResultsFile(PathOf("saved.kvr"), category, record->score, record->description,
                     record->counts);
    EXPECT_EQ(Contents("saved.kvr"), GetParam().resultsFile);
}

INSTANTIATE_TEST_SUITE_P(Categories, ScoreFileLayoutTest, testing::ValuesIn(kLayouts));

// Appending does not look for duplicates: two identical calls leave two whole records, and the
// empty header line is written just once.
TEST_F(ScoreFolderTest, AppendingTwiceGivesTwoRecords) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    AppendDatabaseRecord(cpu, "Same device", 500, {600, 300});
    AppendDatabaseRecord(cpu, "Same device", 500, {600, 300});
    EXPECT_EQ(Contents(cpu.databaseFile),
              "\r\nSame device\r\n500\r\n600\r\n300\r\nSame device\r\n500\r\n600\r\n300");
    std::vector<std::string> seen;
    // The callback runs once per record in file order, and the return value is the number of
    // records.
    EXPECT_EQ(ScanDatabase(cpu, [&](const std::string& d, std::uint32_t) { seen.push_back(d); }),
              2u);
    // The scan hands over each description with one space added at its end, which is not in the
    // file.
    EXPECT_EQ(seen, (std::vector<std::string>{"Same device ", "Same device "}));
}

TEST_F(ScoreFolderTest, AppendingToASuppliedDatabaseKeepsItsContent) {
    const Category& card = CategoryOf(TestKind::Card2D);
    // The content ends without a line break, as the database layout requires. The CR LF that opens
    // the new record ends the old last line, so "3" and "Card B" stay on separate lines and the
    // header is left alone.
    Put(card.databaseFile, "Supplied cards\r\nCard A\r\n400\r\n1\r\n2\r\n3");
    AppendDatabaseRecord(card, "Card B", 500, {4, 5, 6});
    EXPECT_EQ(Contents(card.databaseFile),
              "Supplied cards\r\nCard A\r\n400\r\n1\r\n2\r\n3\r\nCard B\r\n500\r\n4\r\n5\r\n6");
}

TEST_F(ScoreFolderTest, DescriptionsAreWrittenLiterally) {
    // Holds printf conversions and backslashes, which would be altered if the text were ever used
    // as a format string. The \\n is a backslash and a letter, not a line break, so the
    // description still fills one line.
    const std::string text = "100% of %s at C:\\cpu\\%n \\n %%";
    const Category& cpu = CategoryOf(TestKind::Cpu);
    WriteCurrentScore(cpu, 1, text, {2, 3});
    WriteResultsFile(PathOf("saved.kvr"), cpu, 1, text, {2, 3});
    AppendDatabaseRecord(cpu, text, 1, {2, 3});

    EXPECT_EQ(ReadCurrentRecord(cpu)->description, text);
    EXPECT_EQ(ReadResultsFile(PathOf("saved.kvr"), "CPU").description, text);
    std::string scanned;
    ScanDatabase(cpu, [&](const std::string& d, std::uint32_t) { scanned = d; });
    EXPECT_EQ(scanned, text + " ");
}

TEST_F(ScoreFolderTest, LongDescriptionsAreCutSoEveryLineStaysWithin255Characters) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    // Of the 276 characters 254 are kept and 22 dropped, with the same cut in the current-score
    // file and the database.
    const std::string longLine(276, 'p');
    WriteCurrentScore(cpu, 1, longLine, {2, 3});
    AppendDatabaseRecord(cpu, longLine, 1, {2, 3});
    const std::string cut(254, 'p');
    EXPECT_EQ(ReadCurrentRecord(cpu)->description, cut);
    // The line breaks on both sides make the match exact: a description line with even one more
    // character would not be found.
    EXPECT_NE(Contents(cpu.currentScoreFile).find("\r\n" + cut + "\r\n2\r\n"), std::string::npos);
    EXPECT_EQ(Contents(cpu.databaseFile), "\r\n" + cut + "\r\n1\r\n2\r\n3");
}

TEST_F(ScoreFolderTest, FilesThatCannotBeCreatedAreSilentlyNotWritten) {
    // Points the program folder at a path that was never created, so opening a file for writing
    // fails in each of the three writers.
    platform::SetProgramFolder(folder_ + "/missing-folder");
    const Category& cpu = CategoryOf(TestKind::Cpu);
    WriteCurrentScore(cpu, 1, "d", {2, 3});
    AppendDatabaseRecord(cpu, "d", 1, {2, 3});
    WriteResultsFile(folder_ + "/missing-folder/saved.kvr", cpu, 1, "d", {2, 3});
    EXPECT_FALSE(CurrentScoreExists(cpu));
    EXPECT_FALSE(ReadCurrentScore(cpu));
    EXPECT_FALSE(ReadCurrentRecord(cpu));
    // With no database there is no record to report, so a null callback is enough.
    EXPECT_EQ(ScanDatabase(cpu, nullptr), 0u);
    // The writers must not create the folder on their own either.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/missing-folder"));
}

}  // namespace
