// SPDX-License-Identifier: GPL-3.0-or-later
// Folders this user cannot write: as the hard-disk test's drive, as the place
// a results file is saved to, and as the program folder itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/run_state.h"
#include "benchmark_page/benchmark_page.h"
#include "faults/scratch_mounts.h"
#include "platform/folders/program_folder.h"
#include "platform/text/error_text.h"
#include "results/categories.h"
#include "results/comparison.h"
#include "results/score_files.h"
#include "support/fake_workers.h"
#include "support/quiet_conditions.h"
#include "support/recording_view.h"
#include "tests/workers/hdd_run_fixture.h"

namespace {

namespace fs = std::filesystem;

// Tries the hard-disk run, the saving of results, a whole CPU run and the settling of the program
// folder against a folder that refuses writes. The fixture plants this two-record database first
// and locks the folder afterwards, since nothing could be put there later. Where the lock cannot
// be had, the tests are skipped with the reason. Tear-down lifts the lock before it deletes the
// folder.
const char kDatabase[] = "Header\r\n[ Faster ]\r\n900\r\n1\r\n2\r\n[ Slower ]\r\n100\r\n3\r\n4";

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

// A folder that holds the CPU database and then is made read-only.
class UnwritableFolder : public HddRunFixture {
protected:
    void SetUp() override {
        HddRunFixture::SetUp();
        folder_ = faults::FreshFolder("unwritable");
        ASSERT_FALSE(folder_.empty());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the folder is locked.
        std::ofstream(folder_ / Cpu().databaseFile, std::ios::binary) << kDatabase;
        std::string whyNot;
        readOnly_ = faults::ReadOnlyFolder::Make(folder_, whyNot);
        // A skip here still leads to TearDown, which therefore has to cope with a null readOnly_.
        if (!readOnly_) GTEST_SKIP() << "cannot make a read-only folder: " << whyNot;
    }
    void TearDown() override {
        platform::SetProgramFolder("");
        // The destructor unmounts the folder or gives back its write bit. RemoveTree ignores
        // errors, so in the other order the folder would stay behind without a word.
        readOnly_.reset();
        faults::RemoveTree(folder_);
        HddRunFixture::TearDown();
    }

    fs::path folder_;
    std::unique_ptr<faults::ReadOnlyFolder> readOnly_;
};

TEST_F(UnwritableFolder, TheHardDiskTestSaysItCannotCreateItsFile) {
    Run(platform::SystemUncachedFiles(), folder_.string());
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!\n" +
                                              (folder_ / "testfile.tmp").string() + ": " +
                                              platform::ErrorText(EROFS)});
    EXPECT_EQ(g_runFailed.load(), 1);
    EXPECT_EQ(g_hddCounts[1], 0u);
    EXPECT_EQ(g_hddCounts[2], 0u);
    // A run that fails at its first step must still set its event.
    EXPECT_TRUE(done->IsSet());
}

TEST_F(UnwritableFolder, SavingAResultsFileThereIsRefusedWithItsReason) {
    const fs::path saved = folder_ / "mine.kvr";
    // A non-empty answer is the refusal; its wording is left open here.
    EXPECT_NE(WriteResultsFile(saved, Cpu(), 500, "[ CPU ]", {1, 2}), "");
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_EQ(ReadResultsFile(saved, "CPU").status, ResultsFileStatus::CannotOpen);
}

// A completed run still shows its result and its message; only the score
// file and the database append are skipped, and the database still compares.
TEST_F(UnwritableFolder, AsTheProgramFolderItSkipsTheScoreFilesAndNothingElseBreaks) {
    platform::SetProgramFolder(folder_.string());
    RecordingView view;
    FakeWorkers workers;
    workers.rates[1] = {600};
    workers.rates[2] = {300};
    BenchmarkPageLogic::Services services;
    services.beginThread = std::ref(workers);
    services.describeSystem = [] { return SystemDescription{std::string("[ CPU ]"), {}}; };
    BenchmarkPageLogic page(view, QuietConditions(services));
    page.InitDialog();

    page.OnTestButton(TestKind::Cpu);
    // The end-of-run timer is called by hand, so the test does not wait for a real benchmark to
    // elapse.
    page.OnTimer(TIMER_BENCH_END);
    page.Shutdown();

    EXPECT_EQ(view.boxes, std::vector<std::string>{"i CPU test completed successfully."});
    // The expected score fits weights of two thirds and one third: 600 * 2/3 + 300 * 1/3 = 400 +
    // 100 = 500.
    EXPECT_EQ(view.Lines(PageList::Cpu).back(), "Result: 500 (600 matrix mult, 300 list sort).");
    EXPECT_FALSE(CurrentScoreExists(Cpu()));
    EXPECT_FALSE(CompareWithDatabase(Cpu(), 0).thisScoreRead);

    EXPECT_NE(AppendDatabaseRecord(Cpu(), "[ CPU ]", 500, {600, 300}), "");
    // The refused append must leave the planted bytes as they were, with no partial record at the
    // end.
    EXPECT_EQ(Contents(folder_ / Cpu().databaseFile), kDatabase);
    std::vector<std::uint32_t> scores;
    EXPECT_EQ(
        ScanDatabase(Cpu(), [&](const std::string&, std::uint32_t s) { scores.push_back(s); }), 2u);
    // Scores come in file order, 900 from the first record and 100 from the second; the scan's own
    // answer is their count.
    EXPECT_EQ(scores, (std::vector<std::uint32_t>{900, 100}));
}

// An installed program whose user's home cannot be written has no per-user
// folder: the settled folder says which folder could not be made and why.
TEST_F(UnwritableFolder, AsTheHomeOfAnInstalledProgramItsPerUserFolderIsNamedAsUnmade) {
    const platform::FolderFacts facts{"/usr/bin", false, true, "", folder_.string()};
    const platform::SettledFolder settled = platform::SettleProgramFolder(facts);
    const std::string user = folder_.string() + "/.local/share/kelvo-benchmark";
    EXPECT_EQ(settled.folder, user);
    // Which error comes depends on who runs the tests: a read-only mount gives EROFS, missing
    // write bits give EACCES.
    EXPECT_TRUE(settled.fault.error == EROFS || settled.fault.error == EACCES)
        << settled.fault.error;
    EXPECT_EQ(platform::DataFolderFaultText(settled.folder, settled.fault),
              "the data folder " + user +
                  " cannot be created: " + platform::ErrorText(settled.fault.error));
    // Not even the first folder on the way to the per-user one may exist.
    EXPECT_FALSE(fs::exists(folder_ / ".local"));
}

}  // namespace
