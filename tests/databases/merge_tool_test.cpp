// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "file_bytes.h"
#include "results/database_records.h"
#include "results/score_files.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs the merge tool as a child process and judges it by its exit status, its printed text and
// the databases it leaves. Each test writes results files into a contributions tree with one
// subfolder per category, merges them with the measured databases of the source tree, then looks
// at the output folder. The tests themselves write only below a temporary folder.
const std::string kMeasured = KELVO_FIXTURES "/../../res/databases";

struct ToolOutcome {
    int status = -1;
    std::string output;
};

// The build's own step: the merge tool on a measured folder, a contributions
// folder and an output folder.
ToolOutcome RunMergeTool(const std::string& contributions, const std::string& output) {
    // Single quotes keep a path with spaces one argument, and 2>&1 sends error messages into the
    // same pipe, so the tests can search `output` for refusals.
    const std::string command = std::string("'") + KELVO_MERGE_TOOL + "' '" + kMeasured + "' '" +
                                contributions + "' '" + output + "' 2>&1";
    ToolOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    // The loop above reads to end of file before this wait, so the tool cannot hang on a full
    // pipe. The status stays -1 if the pipe never opened or the shell did not exit normally.
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class MergeToolTest : public testing::Test {
protected:
    // The score is written as given, not computed, and the category need not match the folder in
    // `relative`: the refusal test builds its bad files that way.
    void Contribute(const std::string& relative, const Category& category, std::uint32_t score,
                    const std::string& description, const std::vector<std::uint32_t>& counts) {
        const fs::path path = fs::path(contributions_) / relative;
        fs::create_directories(path.parent_path());
        WriteResultsFile(path.string(), category, score, description, counts);
    }

    // Must be declared before the two paths below: members are initialised in declaration order,
    // and both paths call folder_.Path().
    TempProgramFolder folder_;
    const std::string contributions_ = folder_.Path() + "/contrib";
    const std::string output_ = folder_.Path() + "/bin";
    const Category& cpu_ = *FindCategory("CPU");
    const Category& fpu_ = *FindCategory("FPU");

    void SetUp() override { fs::create_directories(output_); }
};

// The measured records stay first and byte for byte; the contributed ones
// follow in the order of their file names, whatever order they were written in.
TEST_F(MergeToolTest, AppendsAcceptedRecordsAfterTheMeasuredOnesByFileName) {
    // The scores have to fit the rates, or the files would be refused: (2 * 4500 + 3000) / 3 =
    // 4000 here, and (2 * 4000 + 2000) / 3 = 3333, rounded down, in the next file.
    Contribute("cpu/b-second.kvr", cpu_, 4000, "[ Second ]", {4500, 3000});
    Contribute("cpu/a-first.kvr", cpu_, 3333, "[ First ]", {4000, 2000});
    const ToolOutcome outcome = RunMergeTool(contributions_, output_);
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    const std::string merged = ReadFile(output_ + "/CPUDatabase.kvr");
    const std::string measured = ReadFile(kMeasured + "/CPUDatabase.kvr");
    EXPECT_EQ(merged.substr(0, measured.size()), measured);
    const std::vector<ScoreRecord> records =
        ReadDatabaseRecords(output_ + "/CPUDatabase.kvr", cpu_, platform::LinkRule::OwnOnly)
            .value();
    // One measured record plus two contributed ones, so the contributed ones start at index 1.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].description, "[ First ]");
    EXPECT_EQ(records[2].description, "[ Second ]");
    EXPECT_EQ(records[2].counts, (std::vector<std::uint32_t>{4500, 3000}));

    platform::SetProgramFolder(output_);
    EXPECT_EQ(ScanDatabase(cpu_, nullptr), 3u);
    EXPECT_EQ(ReadFile(output_ + "/FPUDatabase.kvr"), ReadFile(kMeasured + "/FPUDatabase.kvr"));
}

// One bad file stops the whole build step: every refused file is named with
// its reason, and no database is written, so no half-merged set ships.
TEST_F(MergeToolTest, FailsOnABadContributionNamingItAndWritesNothing) {
    Contribute("cpu/good.kvr", cpu_, 3333, "[ Good ]", {4000, 2000});
    Contribute("fpu/edited.kvr", fpu_, 9999, "[ Edited ]", {2000, 2000});
    Contribute("fpu/cpu-file.kvr", cpu_, 3333, "[ Lost ]", {4000, 2000});
    Contribute("cpus/misplaced.kvr", cpu_, 3333, "[ Misplaced ]", {4000, 2000});
    const ToolOutcome outcome = RunMergeTool(contributions_, output_);

    EXPECT_EQ(outcome.status, 1);
    const auto mentions = [&](const std::string& text) {
        return outcome.output.find(text) != std::string::npos;
    };
    EXPECT_TRUE(mentions("fpu/edited.kvr: has the score 9999, but its rates give 2000"))
        << outcome.output;
    EXPECT_TRUE(
        mentions("fpu/cpu-file.kvr: is a results file of the CPU category, not of the FPU one"))
        << outcome.output;
    EXPECT_TRUE(mentions("cpus: is not a category's folder")) << outcome.output;
    EXPECT_FALSE(mentions("good.kvr")) << outcome.output;
    // Relies on SetUp having made the folder: is_empty throws for a path that does not exist.
    EXPECT_TRUE(fs::is_empty(output_));
}

// The same record contributed twice, or once more after it was measured, is refused.
TEST_F(MergeToolTest, RefusesARecordAlreadyMergedOrMeasured) {
    Contribute("cpu/one.kvr", cpu_, 3333, "[ Twice ]", {4000, 2000});
    Contribute("cpu/two.kvr", cpu_, 3333, "[ Twice ]", {4000, 2000});
    // Repeats the description and rates of a measured CPU record. Of the two equal files above,
    // one.kvr comes first by name and is taken, so only two.kvr is reported.
    Contribute("cpu/three.kvr", cpu_, 10699, "[ AMD EPYC, 2245 MHz ]", {10926, 10247});
    const ToolOutcome outcome = RunMergeTool(contributions_, output_);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output.find("one.kvr"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("two.kvr: is already in the CPU database"), std::string::npos);
    EXPECT_NE(outcome.output.find("three.kvr: is already in the CPU database"), std::string::npos);
}

}  // namespace
