// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "tests/workers/hdd_run_fixture.h"
#include "workers/hdd_block.h"

namespace {

// A cluster size of 0 also gives the 65536-byte minimum, and a size that is no power of two is
// rounded up: 100000 becomes 131072.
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
    // Notes the path even when the creation is refused, so an empty created means that no creation
    // was tried. The handle is a made-up 3, which Remove checks for.
    platform::FileHandle Create(const std::string& path, int& error) override {
        created = path;
        if (createError != 0) {
            error = createError;
            return platform::kNoFile;
        }
        length = 0;
        return 3;
    }
    // The stop flag is raised here, between the phases, so the write phase is complete and the
    // read phase has not moved a block yet.
    bool Rewind(platform::FileHandle, int& error) override {
        ++rewinds;
        if (stopOnRewind) g_stopFlag = 1;
        if (rewindError != 0) {
            error = rewindError;
            return false;
        }
        position = 0;
        return true;
    }
    // Examines the buffer on the first write only: its size, whether its address is a multiple of
    // that size, and whether each byte is below 128. Only the length of the file is kept, so
    // gigabytes can be "written" without using memory.
    std::size_t Write(platform::FileHandle, const void* data, std::size_t size,
                      int& error) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        if (writes == 0) {
            blockSize = size;
            aligned = reinterpret_cast<std::uintptr_t>(data) % size == 0;
            below128 = std::all_of(bytes, bytes + size, [](unsigned char b) { return b < 128; });
        }
        ++writes;
        // writes already counts this call. With fullAfterBlocks at 10, writes 1 to 10 move whole
        // blocks and the 11th moves shortWrite bytes; an error is set only if that is 0.
        const std::size_t moved = writes > fullAfterBlocks ? shortWrite : size;
        if (moved == 0) error = ENOSPC;
        length += moved;
        if (writes == phaseAfterWrites) g_phaseFlag = 1;
        return moved;
    }
    // Hands out what is left of the length, so the read after the last byte gives 0. After ten
    // blocks and a short write of 4096 bytes, the 11th read gives 4096 and the 12th gives 0.
    std::size_t Read(platform::FileHandle, void*, std::size_t size) override {
        ++reads;
        const std::size_t moved =
            readsNothing
                ? 0
                : static_cast<std::size_t>(std::min<std::uint64_t>(size, length - position));
        position += moved;
        return moved;
    }
    // The name must go while the file is still open, through the handle that Create gave; either
    // breach fails the test from here.
    void Remove(platform::FileHandle file, const std::string& path) override {
        if (file != 3) ADD_FAILURE() << "removed through another file";
        if (closes != 0) ADD_FAILURE() << "removed after its close";
        removed = path;
    }
    void Close(platform::FileHandle) override { ++closes; }
    std::uint64_t ClusterSize(const std::string&) override { return cluster; }

    // What the disk does.
    std::uint64_t cluster = 4096;
    int createError = 0;
    int rewindError = 0;
    bool stopOnRewind = false;
    bool readsNothing = false;
    // The write that raises the phase flag, counted from 1; 0 matches no write, so the write phase
    // then ends only by a stop or a full disk.
    std::uint64_t phaseAfterWrites = 3;
    // The largest value keeps the disk from ever filling up.
    std::uint64_t fullAfterBlocks = std::numeric_limits<std::uint64_t>::max();
    std::size_t shortWrite = 0;

    // What it saw.
    std::string created, removed;
    std::uint64_t length = 0, position = 0, writes = 0, reads = 0;
    int rewinds = 0, closes = 0;
    std::size_t blockSize = 0;
    bool aligned = false, below128 = false;
};

class HddTestRun : public HddRunFixture {
protected:
    void RunOn(FakeDisk& disk) { Run(disk, "/drive/c", OneSecondPerLook); }
    FakeDisk disk;
};

// Three blocks of 131072 bytes in one second give 393216 for both rates. The large cluster also
// shows that the block follows the disk's cluster size and is not fixed at 64 KiB.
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
    EXPECT_EQ(disk.rewinds, 1);
    EXPECT_EQ(disk.closes, 1);  // one file, held from its creation to its removal
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_EQ(g_runFailed.load(), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(done->IsSet());
}

// The write phase looks at the stop flag only after a block, so one block of 65536 bytes is still
// written and rated. The read phase is left out altogether, without even a rewind, yet the file is
// removed.
TEST_F(HddTestRun, StopAlreadyRaisedWritesOneBlockAndStoresItsRate) {
    g_stopFlag = 1;
    RunOn(disk);
    EXPECT_EQ(disk.writes, 1u);
    EXPECT_EQ(disk.rewinds, 0);
    EXPECT_EQ(g_hddCounts[1], 65536u);
    EXPECT_EQ(g_hddCounts[2], 0u);
    EXPECT_EQ(disk.closes, 1);
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_EQ(g_runFailed.load(), 0);
    EXPECT_TRUE(done->IsSet());
}

// Unlike the write phase, the read phase looks at the stop flag before its first block, so its
// rate stays 0. This is no failure: the run itself was stopped.
TEST_F(HddTestRun, ReadPhaseStoppedBeforeItsFirstBlockMovesNothing) {
    disk.stopOnRewind = true;
    RunOn(disk);
    EXPECT_EQ(disk.reads, 0u);
    EXPECT_EQ(g_hddCounts[1], 3u * 65536);
    EXPECT_EQ(g_hddCounts[2], 0u);
    EXPECT_EQ(disk.closes, 1);
    EXPECT_EQ(disk.removed, "/drive/c/testfile.tmp");
    EXPECT_TRUE(done->IsSet());
}

TEST_F(HddTestRun, PartitionFullAfterTenBlocksEndsTheWritePhaseWithTheShortWrite) {
    for (std::size_t shortWrite : {std::size_t{4096}, std::size_t{0}}) {
        // Clears the counters, the messages and the event of the previous pass; the fixture does
        // this by itself only once per test.
        SetUp();
        FakeDisk full;
        // Keeps the phase flag down, so that the full disk alone ends the write phase.
        full.phaseAfterWrites = 0;
        full.fullAfterBlocks = 10;
        full.shortWrite = shortWrite;
        RunOn(full);
        EXPECT_EQ(full.writes, 11u) << shortWrite;
        // With a short write of 4096 the total is 655360 + 4096 = 659456 bytes. The partial block
        // counts in both directions, as the reading goes on to the true end of the file.
        EXPECT_EQ(g_hddCounts[1], 10u * 65536 + shortWrite) << shortWrite;
        EXPECT_EQ(g_hddCounts[2], 10u * 65536 + shortWrite) << shortWrite;
        EXPECT_EQ(full.removed, "/drive/c/testfile.tmp");
    }
}

// 65537 blocks of 65536 bytes make 4295032832 bytes in a second. Cut to 32 bits that would show as
// 65536, so the rate must stop at the largest 32-bit value instead.
TEST_F(HddTestRun, MoreThan4GiBInASecondGivesTheLargestRateNotAWrappedOne) {
    disk.phaseAfterWrites = 65537;  // 2^32 + 65536 bytes
    RunOn(disk);
    EXPECT_EQ(g_hddCounts[1], 4294967295u);
    EXPECT_EQ(g_hddCounts[2], 4294967295u);
}

TEST_F(HddTestRun, FailuresAreReportedWithThePathAndTheSystemsReasonAndTheRunFails) {
    const std::string path = "/drive/c/testfile.tmp";
    const struct {
        const char* what;
        bool noDrive;
        int createError, rewindError;
        std::uint64_t fullAfterBlocks;
        std::string message;
        // A write phase that finished keeps its rate although the run fails later: the case that
        // cannot read back still shows 3 * 65536 = 196608.
        std::uint32_t writeRate;
        // The path that must be removed, or an empty string when no file was created and so
        // nothing may be deleted.
        const char* removed;
    } cases[] = {
        {"no drive", true, 0, 0, UINT64_MAX,
         "Error creating test file!\nPartition C: is not mounted.", 0, ""},
        {"missing folder", false, ENOENT, 0, UINT64_MAX,
         "Error creating test file!\n" + path + ": No such file or directory", 0, ""},
        {"descriptor limit", false, EMFILE, 0, UINT64_MAX,
         "Error creating test file!\n" + path + ": Too many open files", 0, ""},
        {"name taken", false, EEXIST, 0, UINT64_MAX,
         "Error creating test file!\n" + path +
             ": the name is already in use (remove it if it is left over from an earlier run)",
         0, ""},
        {"full before the first block", false, 0, 0, 0,
         "Error creating test file!\n" + path + ": No space left on device", 0, path.c_str()},
        {"cannot read back", false, 0, EIO, UINT64_MAX,
         "Error reading test file!\n" + path + ": Input/output error", 3 * 65536, path.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FakeDisk failing;
        failing.createError = c.createError;
        failing.rewindError = c.rewindError;
        failing.fullAfterBlocks = c.fullAfterBlocks;
        Run(failing, c.noDrive ? std::nullopt : std::optional<std::string>("/drive/c"),
            OneSecondPerLook);
        EXPECT_EQ(asked, std::vector<std::string>{c.message});
        EXPECT_EQ(g_runFailed.load(), 1);
        EXPECT_EQ(g_hddCounts[1], c.writeRate);
        EXPECT_EQ(g_hddCounts[2], 0u);
        EXPECT_EQ(failing.removed, c.removed);
        // A file that was created must be closed exactly once, also after a failure; where the
        // creation failed there is nothing to close. The expected removal path tells the two
        // apart.
        EXPECT_EQ(failing.closes, *c.removed ? 1 : 0);
        // Without a drive the run must fail before it asks the disk to create anything.
        EXPECT_EQ(failing.created.empty(), c.noDrive);
        EXPECT_TRUE(done->IsSet());
    }
}

// The clock's readings in milliseconds, one after the other: the write
// phase's start and end, then the read phase's.
std::vector<std::int64_t> g_readings;
// The next entry of g_readings to hand out. It must be set back to 0 whenever a new script is put
// in.
std::size_t g_reading = 0;
platform::Timestamp ScriptedClock() {
    // Readings past the end of the script give 0 rather than running off the vector. A reading of
    // 1099 is split into 1 second and 99 milliseconds.
    const std::int64_t ms = g_reading < g_readings.size() ? g_readings[g_reading++] : 0;
    return {ms / 1000, static_cast<int>(ms % 1000)};
}

// A phase that the file or the partition ends before a tenth of a second has
// passed has no rate to give: a failure, never a score of 0. A phase the
// run's own flags end is as long as the run made it.
TEST_F(HddTestRun, APhaseThatRunsOutBeforeATenthOfASecondFailsTheRunAndSaysWhy) {
    const std::string path = "/drive/c/testfile.tmp";
    const std::string tooLittleSpace =
        "Error creating test file!\n" + path +
        ": the partition has too little free space to time the test: 1 MB free";
    // Serves for both limits: as fullAfterBlocks the disk never fills, and as phaseAfterWrites the
    // phase flag is never raised.
    constexpr std::uint64_t kNever = UINT64_MAX;
    const struct {
        const char* what;
        std::uint64_t fullAfterBlocks, phaseAfterWrites;
        bool stopOnRewind, readsNothing;
        // In {0, 1000, 1000, 1099} the write phase takes 1000 ms and the read phase 99 ms, just
        // under the tenth of a second. The script with 100 ms for each phase is the shortest that
        // passes when the disk fills up.
        std::vector<std::int64_t> readings;
        std::string message;  // empty: the run is measured
    } cases[] = {
        // 16 blocks of 64 KiB, 1,048,576 bytes, fill the partition.
        {"full within 50 ms", 16, kNever, false, false, {0, 50}, tooLittleSpace},
        {"full in a second, read back in 50 ms",
         16,
         kNever,
         false,
         false,
         {0, 1000, 1000, 1050},
         tooLittleSpace},
        {"read back in 99 ms after a timed write",
         kNever,
         3,
         false,
         false,
         {0, 1000, 1000, 1099},
         "Error reading test file!\n" + path +
             ": the file was read back in less than a tenth of a second, too fast to time"},
        {"nothing read back",
         kNever,
         3,
         false,
         true,
         {0, 1000, 1000, 2000},
         "Error reading test file!\n" + path + ": nothing could be read"},
        {"full, both phases timed", 16, kNever, false, false, {0, 100, 100, 200}, ""},
        {"a run length of 0", kNever, 1, false, false, {0, 0, 0, 0}, ""},
        {"stopped as the reading starts", kNever, 3, true, false, {0, 1000, 1000, 1000}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_readings = c.readings;
        g_reading = 0;
        FakeDisk disk;
        disk.fullAfterBlocks = c.fullAfterBlocks;
        disk.phaseAfterWrites = c.phaseAfterWrites;
        disk.stopOnRewind = c.stopOnRewind;
        disk.readsNothing = c.readsNothing;
        Run(disk, "/drive/c", ScriptedClock);
        EXPECT_EQ(asked, c.message.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.message});
        EXPECT_EQ(g_runFailed.load(), c.message.empty() ? 0 : 1);
        // Holds for each case, measured or failed: a run that created its file also removes it.
        EXPECT_EQ(disk.removed, path);
        EXPECT_TRUE(done->IsSet());
    }
}

// A directory that already ends in a slash, such as the root, must not lead to a doubled one.
TEST(HddTestFilePath, JoinsTheDriveDirectoryAndTheFileName) {
    EXPECT_EQ(HddTestFilePath("/home/ann"), "/home/ann/testfile.tmp");
    EXPECT_EQ(HddTestFilePath("/"), "/testfile.tmp");
}

}  // namespace
