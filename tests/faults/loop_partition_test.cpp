// SPDX-License-Identifier: GPL-3.0-or-later
// The hard-disk test and the score files on a real partition that fills up
// or is mounted read-only: a small ext4 image on a loop device.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/run_state.h"
#include "benchmark_page/benchmark_page.h"
#include "faults/scratch_mounts.h"
#include "platform/files/append_hook.h"
#include "platform/files/counting_uncached_files.h"
#include "platform/files/drive_table.h"
#include "platform/folders/program_folder.h"
#include "platform/text/error_text.h"
#include "platform/threads/worker_requests.h"
#include "results/categories.h"
#include "results/line_limit.h"
#include "results/score_files.h"
#include "support/recording_view.h"
#include "workers/hdd_test_run.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::uint64_t FreeBytes(const fs::path& root) {
    struct statvfs info {};
    return statvfs(root.c_str(), &info) == 0 ? std::uint64_t{info.f_bavail} * info.f_frsize : 0;
}

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

class LoopPartitionTest : public testing::Test, public platform::RequestAnswerer {
protected:
    void SetUp() override {
        std::string whyNot;
        partition_ = faults::LoopPartition::Make(24, whyNot);
        if (!partition_) GTEST_SKIP() << "no loop partition: " << whyNot;
        platform::SetProgramFolder(partition_->Root().string());
        platform::WorkerRequests().SetAnswerer(this);
        g_stopFlag = 0;
        g_phaseFlag = 0;
        g_runFailed = 0;
    }
    void TearDown() override {
        platform::WorkerRequests().SetAnswerer(nullptr);
        platform::SetProgramFolder("");
        g_hddPartition = 'C';
        partition_.reset();
    }

    void Answer(const platform::WorkerRequest& request) override { asked_.push_back(request.text); }

    // The drive letter that the running system's table gives the partition.
    char Letter() const {
        for (const platform::Drive& drive : platform::CurrentDrives())
            if (fs::path(drive.directory) == partition_->Root()) return drive.letter;
        return 0;
    }

    fs::path PathOf(const std::string& name) const { return partition_->Root() / name; }

    // A hard-disk run on the drive through the page, to its end; answers how
    // many lines the HDD list had before it. A worker that fails ends long
    // before the run would: its end is waited for first.
    static std::size_t RunHddThroughPage(RecordingView& view, char letter) {
        BenchmarkPageLogic page(view);
        page.InitDialog();
        g_hddPartition = letter;
        const std::size_t lines = view.Lines(PageList::Hdd).size();
        page.OnTestButton(TestKind::Hdd);
        page.OnTimer(TIMER_PHASE);
        platform::WorkerRequests().WaitServing(*g_doneEventA);
        page.OnTimer(TIMER_BENCH_END);
        page.Shutdown();
        return lines;
    }

    std::unique_ptr<faults::LoopPartition> partition_;
    std::vector<std::string> asked_;
};

// One second per reading: every phase then lasts exactly one second, so its
// rate is its byte count, however fast the disk.
std::atomic<std::int64_t> g_clockSeconds{0};
platform::Timestamp SecondPerReading() { return platform::Timestamp{++g_clockSeconds, 0}; }

TEST_F(LoopPartitionTest, TheHardDiskTestFillsThePartitionReadsItBackAndFreesIt) {
    const char letter = Letter();
    ASSERT_NE(letter, 0) << "the drive table lists every mounted ext4 partition";
    ASSERT_EQ(platform::FindDrive(letter)->fileSystem, "ext4");
    const std::uint64_t freeBefore = FreeBytes(partition_->Root());
    g_hddCounts[1] = g_hddCounts[2] = 0;
    platform::CountingUncachedFiles disk;
    HddTestSetup setup;
    setup.done = platform::CreateManualResetEvent();
    setup.directory = platform::FindDrive(letter)->directory;
    setup.files = &disk;
    setup.now = SecondPerReading;

    // No phase flag: only the full partition ends the write phase.
    std::thread worker([setup] { RunHddTest(setup); });
    platform::WorkerRequests().WaitServing(*setup.done);
    worker.join();

    EXPECT_TRUE(asked_.empty()) << asked_.front();
    EXPECT_EQ(g_runFailed.load(), 0);
    EXPECT_LE(disk.written, freeBefore);
    EXPECT_GE(disk.written, freeBefore - (1 << 20)) << "the file filled the partition";
    EXPECT_EQ(disk.read, disk.written);
    EXPECT_EQ(g_hddCounts[1], disk.written);
    EXPECT_EQ(g_hddCounts[2], disk.read);
    EXPECT_FALSE(fs::exists(PathOf("testfile.tmp")));
    sync();  // the freed blocks count once the journal has committed the deletion
    EXPECT_EQ(FreeBytes(partition_->Root()), freeBefore);
}

// Nothing written is no measurement: the page must not announce it.
TEST_F(LoopPartitionTest, APartitionFullBeforeTheWriteFailsTheHardDiskTestAndSaysWhy) {
    const char letter = Letter();
    ASSERT_NE(letter, 0);
    partition_->FillUp();

    RecordingView view;
    const std::size_t hddLines = RunHddThroughPage(view, letter);

    EXPECT_EQ(asked_, std::vector<std::string>{"Error creating test file!\n" +
                                               PathOf("testfile.tmp").string() + ": " +
                                               platform::ErrorText(ENOSPC)});
    EXPECT_EQ(g_runFailed.load(), 1);
    EXPECT_TRUE(view.boxes.empty()) << view.boxes.front();  // no "completed successfully"
    EXPECT_EQ(view.Lines(PageList::Hdd).size(), hddLines) << "no result line for a failed run";
    EXPECT_FALSE(CurrentScoreExists(CategoryOf(TestKind::Hdd)));
    EXPECT_EQ(g_hddRuns, 0);
    EXPECT_FALSE(fs::exists(PathOf("testfile.tmp")));
}

// A reading that never moves: however fast the disk, no phase lasts a tenth.
platform::Timestamp StoppedClock() { return platform::Timestamp{7, 0}; }

// About a megabyte free: the file fills it at once, and a rate of 0 would
// pass for a measurement. The run fails, says how much was free, and leaves
// the partition as it found it.
TEST_F(LoopPartitionTest, AFileThatFillsThePartitionTooSoonToTimeFailsTheRunAndSaysSo) {
    partition_->LeaveFree(1 << 20);
    const std::uint64_t freeBefore = FreeBytes(partition_->Root());
    platform::CountingUncachedFiles disk;
    HddTestSetup setup;
    setup.done = platform::CreateManualResetEvent();
    setup.directory = partition_->Root().string();
    setup.files = &disk;
    setup.now = StoppedClock;

    std::thread worker([setup] { RunHddTest(setup); });
    platform::WorkerRequests().WaitServing(*setup.done);
    worker.join();

    EXPECT_EQ(asked_,
              std::vector<std::string>{
                  "Error creating test file!\n" + PathOf("testfile.tmp").string() +
                  ": the partition has too little free space to time the test: 1 MB free"})
        << disk.written << " bytes written";
    EXPECT_EQ(g_runFailed.load(), 1);
    EXPECT_GT(disk.written, freeBefore / 2) << "the file filled the partition";
    EXPECT_LE(disk.written, freeBefore);
    EXPECT_EQ(disk.read, 0u);
    EXPECT_FALSE(fs::exists(PathOf("testfile.tmp")));
    sync();
    EXPECT_EQ(FreeBytes(partition_->Root()), freeBefore);
}

// On a full partition a score file is written whole or not at all, and a
// database keeps its records: a half-written record would shift every
// record after it.
TEST_F(LoopPartitionTest, AFullPartitionLeavesNoHalfWrittenScoreFile) {
    // The database's last block has room for a few bytes only, so that an
    // append begins in it and runs out of space on the next block.
    std::string database = "Header\r\n[ Old device ]\r\n100\r\n1\r\n2";
    database += std::string(4096 - 10 - database.size(), ' ');
    Put(PathOf(Cpu().databaseFile), database);
    const std::string results = PathOf("saved.kvr");
    partition_->FillUp();

    const std::string description(kMaxLineText, 'd');
    WriteCurrentScore(Cpu(), 1234, description, {5, 6});
    AppendDatabaseRecord(Cpu(), description, 1234, {5, 6});
    WriteResultsFile(results, Cpu(), 1234, description, {5, 6});

    if (CurrentScoreExists(Cpu())) {
        const std::optional<ScoreRecord> record = ReadCurrentRecord(Cpu());
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->score, 1234u);
        EXPECT_EQ(record->description, description);
        EXPECT_EQ(record->counts, (std::vector<std::uint32_t>{5, 6}));
    }
    const std::string after = Contents(PathOf(Cpu().databaseFile));
    EXPECT_TRUE(after == database ||
                after == database + "\r\n" + description + "\r\n1234\r\n5\r\n6")
        << after.size() << " bytes after the append, " << database.size() << " before";
    if (fs::exists(results)) {
        EXPECT_EQ(ReadResultsFile(results, "CPU").score, 1234u);
        EXPECT_EQ(ReadResultsFile(results, "CPU").description, description);
    }
}

// Saving over a good results file on a full partition keeps it: the new
// bytes go to a file of their own, which is removed when it cannot be filled.
TEST_F(LoopPartitionTest, ASaveOnAFullPartitionKeepsTheOldFilesByteForByte) {
    const std::string results = PathOf("saved.kvr");
    const std::string oldResults = "[ a good results file ]\r\nCPU benchmark score:\r\n900\r\n";
    Put(results, oldResults);
    WriteCurrentScore(Cpu(), 900, "[ the last run ]", {1, 2});
    const std::string oldScore = Contents(PathOf(Cpu().currentScoreFile));
    partition_->FillUp();

    EXPECT_EQ(WriteResultsFile(results, Cpu(), 1234, std::string(kMaxLineText, 'd'), {5, 6}),
              "No space left on device");
    WriteCurrentScore(Cpu(), 1234, std::string(kMaxLineText, 'd'), {5, 6});

    EXPECT_EQ(Contents(results), oldResults);
    EXPECT_EQ(Contents(PathOf(Cpu().currentScoreFile)), oldScore);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(partition_->Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{Cpu().currentScoreFile, "filler", "lost+found",
                                               "saved.kvr"}))
        << "no new file left behind";
}

// Two appends at once, one too long for the space left. The long one is held
// just after it has measured the length it begins at, and the short one starts
// then: the file's lock keeps the short one waiting until the long one has
// failed and cut itself back, so the short record is there and the long one
// not at all. An append that did not lock would land its record in between
// and see it cut away with the long one.
TEST_F(LoopPartitionTest, AFailedAppendNeverCutsAnotherAppendBesideIt) {
    std::string database = "Header\r\n[ Old device ]\r\n100\r\n1\r\n2";
    database += std::string(4096 - 16 - database.size(), ' ');  // 16 bytes left in its block
    Put(PathOf(Cpu().databaseFile), database);
    partition_->FillUp();

    std::mutex mutex;
    std::condition_variable changed;
    bool longHeld = false, longOver = false, shortOver = false;
    std::atomic<bool> first{true};
    platform::SetAppendMeasuredHook([&] {
        if (!first.exchange(false)) return;  // the short append goes on
        std::unique_lock<std::mutex> lock(mutex);
        longHeld = true;
        changed.notify_all();
        // Until the short append is through, or long enough for it to have
        // been through had nothing kept it waiting.
        changed.wait_for(lock, std::chrono::seconds(2), [&] { return shortOver; });
    });
    std::string longError;
    std::thread longAppend([&] {
        longError = AppendDatabaseRecord(Cpu(), std::string(kMaxLineText, 'L'), 2, {7, 8});
        const std::lock_guard<std::mutex> lock(mutex);
        longOver = true;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return longHeld || longOver; });
    }
    const std::string shortError = AppendDatabaseRecord(Cpu(), "s", 1, {5, 6});
    {
        const std::lock_guard<std::mutex> lock(mutex);
        shortOver = true;
        changed.notify_all();
    }
    longAppend.join();
    platform::SetAppendMeasuredHook({});

    EXPECT_TRUE(longHeld) << "the long append ended before it measured the file: " << longError;
    EXPECT_EQ(shortError, "");
    EXPECT_EQ(longError, "No space left on device");
    const std::string after = Contents(PathOf(Cpu().databaseFile));
    EXPECT_EQ(after.compare(0, database.size(), database), 0) << "the old records changed";
    EXPECT_EQ(after.size() < database.size() ? "" : after.substr(database.size()),
              "\r\ns\r\n1\r\n5\r\n6")
        << after.size() << " bytes after the appends, " << database.size() << " before";
}

TEST_F(LoopPartitionTest, AReadOnlyPartitionRefusesTheHardDiskTestAndTheScoreFiles) {
    const char letter = Letter();
    ASSERT_NE(letter, 0);
    const std::string database = "Header\r\n[ Old device ]\r\n100\r\n1\r\n2";
    Put(PathOf(Cpu().databaseFile), database);
    std::string whyNot;
    if (!partition_->MakeReadOnly(whyNot)) GTEST_SKIP() << whyNot;

    RecordingView view;
    const std::size_t hddLines = RunHddThroughPage(view, letter);

    EXPECT_EQ(asked_, std::vector<std::string>{"Error creating test file!\n" +
                                               PathOf("testfile.tmp").string() + ": " +
                                               platform::ErrorText(EROFS)});
    EXPECT_EQ(view.Lines(PageList::Hdd).size(), hddLines) << "no result line for a failed run";
    EXPECT_TRUE(view.boxes.empty()) << view.boxes.front();
    EXPECT_EQ(view.pictures[PageButton::Hdd], PagePicture::Hdd);
    EXPECT_TRUE(view.enabled[PageButton::Cpu]);
    EXPECT_EQ(g_benchmarkRunning, 0);

    WriteCurrentScore(Cpu(), 1234, "[ CPU ]", {5, 6});
    EXPECT_EQ(AppendDatabaseRecord(Cpu(), "[ CPU ]", 1234, {5, 6}), "Read-only file system");
    EXPECT_EQ(WriteResultsFile(PathOf("saved.kvr"), Cpu(), 1234, "[ CPU ]", {5, 6}),
              "Read-only file system");
    EXPECT_FALSE(CurrentScoreExists(Cpu()));
    EXPECT_EQ(Contents(PathOf(Cpu().databaseFile)), database);
    EXPECT_EQ(ScanDatabase(Cpu(), nullptr), 1u);
    EXPECT_FALSE(fs::exists(PathOf("saved.kvr")));
}

}  // namespace
