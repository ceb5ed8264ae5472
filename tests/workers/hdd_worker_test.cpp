#include <algorithm>
#include <cstdint>
#include <limits>

#include "tests/workers/hdd_run_fixture.h"
#include "workers/hdd_block.h"

namespace {

TEST(HddBlockSize, IsTheClusterSizeButAtLeast64KiB) {
    const struct {
        std::uint64_t cluster;
        std::size_t block;
    } cases[] = {{0, 65536},       {512, 65536},       {4096, 65536},   {65536, 65536},
                 {131072, 131072}, {1 << 20, 1 << 20}, {100000, 131072}};
    for (const auto& c : cases) EXPECT_EQ(HddBlockSize(c.cluster), c.block) << c.cluster;
}

// Every reading of the clock is one second after the last, so each phase
// lasts exactly ten tenths and its rate equals its byte total.
std::int64_t g_fakeSeconds = 0;
platform::Timestamp OneSecondPerLook() { return {++g_fakeSeconds, 0}; }

// A disk of one file that keeps only its length.
class FakeDisk : public platform::UncachedFiles {
public:
    platform::FileHandle CreateForWrite(const std::string& path) override {
        created = path;
        if (refuseCreate) return platform::kNoFile;
        length = 0;
        return 3;
    }
    platform::FileHandle OpenForRead(const std::string&) override {
        ++readOpens;
        if (stopOnReadOpen) g_stopFlag = 1;
        if (refuseRead) return platform::kNoFile;
        position = 0;
        return 4;
    }
    std::size_t Write(platform::FileHandle, const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        if (writes == 0) {
            blockSize = size;
            aligned = reinterpret_cast<std::uintptr_t>(data) % size == 0;
            below128 = std::all_of(bytes, bytes + size, [](unsigned char b) { return b < 128; });
        }
        ++writes;
        const std::size_t moved = writes > fullAfterBlocks ? shortWrite : size;
        length += moved;
        if (writes == phaseAfterWrites) g_phaseFlag = 1;
        return moved;
    }
    std::size_t Read(platform::FileHandle, void*, std::size_t size) override {
        ++reads;
        const std::size_t moved =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, length - position));
        position += moved;
        return moved;
    }
    void Close(platform::FileHandle) override { ++closes; }
    void Remove(const std::string& path) override { removed = path; }
    std::uint64_t ClusterSize(const std::string&) override { return cluster; }

    // What the disk does.
    std::uint64_t cluster = 4096;
    bool refuseCreate = false;
    bool refuseRead = false;
    bool stopOnReadOpen = false;
    std::uint64_t phaseAfterWrites = 3;
    std::uint64_t fullAfterBlocks = std::numeric_limits<std::uint64_t>::max();
    std::size_t shortWrite = 0;

    // What it saw.
    std::string created, removed;
    std::uint64_t length = 0, position = 0, writes = 0, reads = 0;
    int readOpens = 0, closes = 0;
    std::size_t blockSize = 0;
    bool aligned = false, below128 = false;
};

class HddTestRun : public HddRunFixture {
protected:
    void RunOn(FakeDisk& disk) { Run(disk, "/drive/c", OneSecondPerLook); }
    FakeDisk disk;
};

TEST_F(HddTestRun, WritesUntilThePhaseFlagThenReadsTheFileBackToItsEnd) {
    disk.cluster = 131072;
    RunOn(disk);
    EXPECT_EQ(disk.created, "/drive/c/testfile.tmp");
    EXPECT_EQ(disk.blockSize, 131072u);
    EXPECT_TRUE(disk.aligned);
    EXPECT_TRUE(disk.below128);
    EXPECT_EQ(disk.writes, 3u);
    EXPECT_EQ(disk.reads, 4u);  // three blocks and the empty read at the end
    EXPECT_EQ(g_hddCounts[1], 3u * 131072);
    EXPECT_EQ(g_hddCounts[2], 3u * 131072);
    EXPECT_EQ(g_hddCounts[0], 0u);
    EXPECT_EQ(disk.closes, 2);
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_EQ(g_hddFailed, 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(done->IsSet());
}

TEST_F(HddTestRun, StopAlreadyRaisedWritesOneBlockAndStoresItsRate) {
    g_stopFlag = 1;
    RunOn(disk);
    EXPECT_EQ(disk.writes, 1u);
    EXPECT_EQ(disk.readOpens, 0);
    EXPECT_EQ(g_hddCounts[1], 65536u);
    EXPECT_EQ(g_hddCounts[2], 0u);
    EXPECT_EQ(disk.closes, 1);
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_EQ(g_hddFailed, 0);
    EXPECT_TRUE(done->IsSet());
}

TEST_F(HddTestRun, ReadPhaseStoppedBeforeItsFirstBlockMovesNothing) {
    disk.stopOnReadOpen = true;
    RunOn(disk);
    EXPECT_EQ(disk.reads, 0u);
    EXPECT_EQ(g_hddCounts[1], 3u * 65536);
    EXPECT_EQ(g_hddCounts[2], 0u);
    EXPECT_EQ(disk.closes, 2);
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_TRUE(done->IsSet());
}

TEST_F(HddTestRun, PartitionFullAfterTenBlocksEndsTheWritePhaseWithTheShortWrite) {
    for (std::size_t shortWrite : {std::size_t{4096}, std::size_t{0}}) {
        SetUp();
        FakeDisk full;
        full.phaseAfterWrites = 0;
        full.fullAfterBlocks = 10;
        full.shortWrite = shortWrite;
        RunOn(full);
        EXPECT_EQ(full.writes, 11u) << shortWrite;
        EXPECT_EQ(g_hddCounts[1], 10u * 65536 + shortWrite) << shortWrite;
        EXPECT_EQ(g_hddCounts[2], 10u * 65536 + shortWrite) << shortWrite;
        EXPECT_EQ(full.removed, "/drive/c/testfile.tmp");
    }
}

TEST_F(HddTestRun, MoreThan4GiBInASecondGivesTheLargestRateNotAWrappedOne) {
    disk.phaseAfterWrites = 65537;  // 2^32 + 65536 bytes
    RunOn(disk);
    EXPECT_EQ(g_hddCounts[1], 4294967295u);
    EXPECT_EQ(g_hddCounts[2], 4294967295u);
}

TEST_F(HddTestRun, FilesThatCannotBeCreatedOrReopenedAreReportedAndTheRunFails) {
    const struct {
        bool noDrive, refuseCreate, refuseRead;
        const char* message;
        std::uint32_t writeRate;
        const char* removed;
    } cases[] = {
        {true, false, false, "Error creating test file!", 0, ""},
        {false, true, false, "Error creating test file!", 0, ""},
        {false, false, true, "Error reading test file!", 3 * 65536, "/drive/c/testfile.tmp"},
    };
    for (const auto& c : cases) {
        SetUp();
        FakeDisk failing;
        failing.refuseCreate = c.refuseCreate;
        failing.refuseRead = c.refuseRead;
        Run(failing, c.noDrive ? std::nullopt : std::optional<std::string>("/drive/c"),
            OneSecondPerLook);
        EXPECT_EQ(asked, std::vector<std::string>{c.message});
        EXPECT_EQ(g_hddFailed, 1);
        EXPECT_EQ(g_hddCounts[1], c.writeRate) << c.message;
        EXPECT_EQ(g_hddCounts[2], 0u);
        EXPECT_EQ(failing.removed, c.removed);
        EXPECT_EQ(failing.created.empty(), c.noDrive);
        EXPECT_TRUE(done->IsSet());
    }
}

TEST(HddTestFilePath, JoinsTheDriveDirectoryAndTheFileName) {
    EXPECT_EQ(HddTestFilePath("/home/ann"), "/home/ann/testfile.tmp");
    EXPECT_EQ(HddTestFilePath("/"), "/testfile.tmp");
}

}  // namespace
