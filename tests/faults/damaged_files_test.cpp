// SPDX-License-Identifier: GPL-3.0-or-later
// Score files that are not what they claim: binary garbage, empty files, one
// enormous line, and paths that are no regular file at all. Every reader
// answers at once and sanely, and what it hands on stays within a line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <string>

#include "faults/scratch_mounts.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/comparison.h"
#include "results/line_limit.h"
#include "results/score_files.h"

namespace {

namespace fs = std::filesystem;

std::string Garbage(std::size_t size) {
    std::mt19937 generator(20240521);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

// One line of 64 MiB, without a line break.
std::string EnormousLine() { return std::string(64 << 20, '7'); }

// A damaged file and what loading it as a CPU results file answers.
struct DamagedFile {
    const char* name;
    std::string bytes;
    ResultsFileStatus status;
    std::uint32_t score;
};

std::vector<DamagedFile> DamagedFiles() {
    const ResultsFileStatus other = ResultsFileStatus::OtherCategory;
    const std::string banner = "[Kelvo Benchmark CPU results file, x.]\r\n";
    return {
        {"garbage", Garbage(1 << 16), other, 0},
        {"empty", std::string(), other, 0},
        {"enormous line", EnormousLine(), other, 0},
        // Only the first line's worth is looked at: the name comes too late.
        {"enormous second line holding the name",
         banner + std::string(1 << 20, ' ') + "CPU benchmark score:\r\n12\r\n[ CPU ]\r\n", other,
         0},
        {"enormous description",
         banner + "CPU benchmark score:\r\n12\r\n" + std::string(8 << 20, 'd') + "\r\n1\r\n2\r\n",
         ResultsFileStatus::Ok, 12},
        {"enormous score", banner + "CPU benchmark score:\r\n" + EnormousLine() + "\r\n[ CPU ]\r\n",
         ResultsFileStatus::Ok, 0}};
}

class DamagedFolder : public testing::Test {
protected:
    void SetUp() override {
        folder_ = faults::FreshFolder("damaged");
        ASSERT_FALSE(folder_.empty());
        platform::SetProgramFolder(folder_.string());
    }
    void TearDown() override {
        platform::SetProgramFolder("");
        faults::RemoveTree(folder_);
    }

    fs::path Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }

    fs::path folder_;
};

using DamagedResultsFile = DamagedFolder;

TEST_F(DamagedResultsFile, LoadsAsAnotherCategoryOrAsAScoreWithinALine) {
    for (const DamagedFile& file : DamagedFiles()) {
        SCOPED_TRACE(file.name);
        const fs::path path = Put("loaded.kvr", file.bytes);
        const ResultsFileAnswer answer = ReadResultsFile(path, "CPU");
        EXPECT_EQ(answer.status, file.status);
        EXPECT_EQ(answer.score, file.score);
        EXPECT_LE(answer.description.size(), kMaxLineText);
    }
}

// A file dialog offers devices and pipes too; reading one must neither hang
// nor run on forever.
TEST_F(DamagedResultsFile, ADeviceAPipeOrAFolderCannotBeOpened) {
    const fs::path pipe = folder_ / "pipe.kvr";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {fs::path("/dev/zero"), fs::path("/dev/null"), pipe, folder_}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadResultsFile(path, "CPU").status, ResultsFileStatus::CannotOpen);
    }
}

using DamagedScoreFiles = DamagedFolder;

TEST_F(DamagedScoreFiles, TheComparisonReadsTheirNumbersAsFarAsTheyParse) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    for (const DamagedFile& file : DamagedFiles()) {
        SCOPED_TRACE(file.name);
        Put(cpu.currentScoreFile, file.bytes);
        Put(cpu.databaseFile, file.bytes);

        const std::optional<ScoreRecord> record = ReadCurrentRecord(cpu);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->counts.size(), 2u);
        EXPECT_LE(record->description.size(), kMaxLineText);
        std::uint32_t records = 0;
        ScanDatabase(cpu, [&](const std::string& description, std::uint32_t) {
            ++records;
            EXPECT_LE(description.size(), kMaxLineText + 1);
        });
        const Comparison comparison = CompareWithDatabase(cpu, 0);
        EXPECT_TRUE(comparison.thisScoreRead);
        EXPECT_EQ(comparison.thisScore, record->score);
        EXPECT_EQ(comparison.deviceCount, records);
        EXPECT_GE(comparison.maximum, comparison.thisScore);
        const BarLengths bars = BarLengthsOf(comparison, cpu, 0);
        EXPECT_LE(bars.thisBar, bars.range);
    }
}

TEST_F(DamagedScoreFiles, ACurrentScoreFileThatIsADeviceIsNotOffered) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    fs::create_symlink("/dev/zero", folder_ / cpu.currentScoreFile);
    fs::create_symlink("/dev/zero", folder_ / cpu.databaseFile);
    EXPECT_FALSE(CurrentScoreExists(cpu));
    EXPECT_FALSE(ReadCurrentRecord(cpu).has_value());
    EXPECT_EQ(ScanDatabase(cpu, nullptr), 0u);
}

}  // namespace
