// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "results/categories.h"
#include "results/score_files.h"
#include "score_folder.h"

namespace {

// Checks how score files are read back, above all when they are not what the reader expects. Files
// are made either by the real writers or byte by byte through the fixture, then passed to the
// readers. A results file is accepted by its category line and answers with a status, while the
// current-score readers return an empty optional when there is no file. Damaged numbers do not
// make a record fail: they read as zero and the other lines keep their places.
struct CurrentAsResultsCase {
    TestKind kind;
    ResultsFileStatus status;
};

class CurrentScoreAsResultsFileTest : public ScoreFolderTest,
                                      public testing::WithParamInterface<CurrentAsResultsCase> {};

// The current-score files of the card and the disk name their category
// "2DCard" and "HDD", which the Results tab's names do not match.
TEST_P(CurrentScoreAsResultsFileTest, PassesOnlyWhenItsCategoryLineHoldsTheName) {
    const Category& category = CategoryOf(GetParam().kind);
    // The counts are not looked at here, so the same three serve for all kinds.
    WriteCurrentScore(category, 4321, "The device", {1, 2, 3});
    // The banner line of a current-score file differs from that of a results file, yet the CPU and
    // FPU cases are accepted: the category line decides, and score and description sit on the same
    // lines in both.
    const ResultsFileAnswer answer =
        ReadResultsFile(PathOf(category.currentScoreFile), category.name);
    EXPECT_EQ(answer.status, GetParam().status);
    if (GetParam().status == ResultsFileStatus::Ok) {
        EXPECT_EQ(answer.score, 4321u);
        EXPECT_EQ(answer.description, "The device");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, CurrentScoreAsResultsFileTest,
    testing::Values(CurrentAsResultsCase{TestKind::Cpu, ResultsFileStatus::Ok},
                    CurrentAsResultsCase{TestKind::Fpu, ResultsFileStatus::Ok},
                    CurrentAsResultsCase{TestKind::Card2D, ResultsFileStatus::OtherCategory},
                    CurrentAsResultsCase{TestKind::Hdd, ResultsFileStatus::OtherCategory}));

TEST_F(ScoreFolderTest, AResultsFileOfAnotherCategoryIsRejected) {
    WriteResultsFile(PathOf("fpu.kvr"), CategoryOf(TestKind::Fpu), 77, "Other FPU", {1, 2});
    const ResultsFileAnswer answer = ReadResultsFile(PathOf("fpu.kvr"), "CPU");
    EXPECT_EQ(answer.status, ResultsFileStatus::OtherCategory);
    // The file holds 77 and "Other FPU", but a rejected file passes on none of its values.
    EXPECT_EQ(answer.score, 0u);
    EXPECT_EQ(answer.description, "");
    // The category name is matched with regard to case, so "fpu" does not find "FPU".
    EXPECT_EQ(ReadResultsFile(PathOf("fpu.kvr"), "fpu").status, ResultsFileStatus::OtherCategory);
    EXPECT_EQ(ReadResultsFile(PathOf("fpu.kvr"), "FPU").status, ResultsFileStatus::Ok);
}

TEST_F(ScoreFolderTest, AResultsFileThatCannotBeOpenedIsSaidSo) {
    EXPECT_EQ(ReadResultsFile(PathOf("none.kvr"), "CPU").status, ResultsFileStatus::CannotOpen);
    // Linux lets a directory be opened for reading and fails only at the read, so a check of the
    // open alone would miss this case.
    std::filesystem::create_directory(PathOf("folder.kvr"));
    EXPECT_EQ(ReadResultsFile(PathOf("folder.kvr"), "CPU").status, ResultsFileStatus::CannotOpen);
}

TEST_F(ScoreFolderTest, AnEmptyDescriptionIsAnEmptyFourthLine) {
    const Category& card = CategoryOf(TestKind::Card2D);
    WriteResultsFile(PathOf("card.kvr"), card, 5, "", {1, 2, 3});
    // Score, empty line, first count. If the empty line were left out, the count 1 would move up
    // and be read as the description.
    EXPECT_NE(Contents("card.kvr").find("\r\n5\r\n\r\n1\r\n"), std::string::npos);
    const ResultsFileAnswer answer = ReadResultsFile(PathOf("card.kvr"), "2D Card");
    EXPECT_EQ(answer.status, ResultsFileStatus::Ok);
    EXPECT_EQ(answer.score, 5u);
    EXPECT_EQ(answer.description, "");
}

TEST_F(ScoreFolderTest, CurrentScoreExistsOnlyWhenItsFileCanBeRead) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    const Category& fpu = CategoryOf(TestKind::Fpu);
    EXPECT_FALSE(CurrentScoreExists(cpu));
    EXPECT_FALSE(ReadCurrentScore(cpu));
    WriteCurrentScore(cpu, 1234, "Core", {1, 2});
    EXPECT_TRUE(CurrentScoreExists(cpu));
    // An empty optional compares unequal to any number, so this also proves that a score was
    // found.
    EXPECT_EQ(ReadCurrentScore(cpu), 1234u);
    EXPECT_FALSE(CurrentScoreExists(fpu));
    // The path now exists but cannot be read as a file, so a plain test for existence would give
    // the wrong answer.
    std::filesystem::create_directory(PathOf(fpu.currentScoreFile));
    EXPECT_FALSE(CurrentScoreExists(fpu));
}

TEST_F(ScoreFolderTest, FilesWithLineFeedsOnlyReadAsWithCrLf) {
    const Category& hdd = CategoryOf(TestKind::Hdd);
    // The quotes and brackets belong to the description, which is taken as the whole line.
    Put(hdd.currentScoreFile,
        "banner\nHDD benchmark score:\n16384\nC: \"/home\" [ext4]\n20480\n10240\n");
    const std::optional<ScoreRecord> record = ReadCurrentRecord(hdd);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, 16384u);
    EXPECT_EQ(record->description, "C: \"/home\" [ext4]");
    EXPECT_EQ(record->counts, (std::vector<std::uint32_t>{20480, 10240}));
}

TEST_F(ScoreFolderTest, MissingAndBrokenNumbersReadAsZero) {
    const Category& card = CategoryOf(TestKind::Card2D);
    // "x1" is no number and gives score 0. Of the counts, 5 is read, 99999999999 exceeds the
    // 32-bit maximum of 4294967295 and gives 0 instead of being clamped, and the third line is
    // absent and gives 0 too. The list still has three entries.
    Put(card.currentScoreFile, "b\r\nc\r\nx1\r\nCard\r\n5\r\n99999999999");
    const std::optional<ScoreRecord> record = ReadCurrentRecord(card);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score, 0u);
    EXPECT_EQ(record->description, "Card");
    EXPECT_EQ(record->counts, (std::vector<std::uint32_t>{5, 0, 0}));
}

TEST_F(ScoreFolderTest, LongLinesAndBreaksAcrossTheReadBufferKeepTheLayout) {
    // A banner of a megabyte, placed so that the CR LF ending the description
    // falls on both sides of the reader's 1 MiB buffer.
    const std::string rest = "CPU benchmark score:\r\n7\r\nCore\r";
    // rest has 30 characters and the banner's own line break 2, so the banner gets 1048576 - 32 =
    // 1048544. The CR after "Core" is then the last byte of the first 1 MiB and its LF the first
    // byte of the next. A reader that lost track there would return "Core" with a CR or see an
    // extra empty line.
    const std::string banner((1u << 20) - rest.size() - 2, 'B');
    Put("big.kvr", banner + "\r\n" + rest + "\n1\r\n2\r\n");
    const ResultsFileAnswer answer = ReadResultsFile(PathOf("big.kvr"), "CPU");
    EXPECT_EQ(answer.status, ResultsFileStatus::Ok);
    EXPECT_EQ(answer.score, 7u);
    EXPECT_EQ(answer.description, "Core");
}

}  // namespace
