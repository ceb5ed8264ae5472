#include "workers/hdd_test_run.h"

#include "bench/run_state.h"
#include "platform/random15.h"
#include "platform/worker_requests.h"
#include "workers/elapsed.h"
#include "workers/hdd_block.h"

namespace {

void FillBlock(const AlignedBlock& block) {
    for (std::size_t i = 0; i < block.size(); ++i)
        block.data()[i] = static_cast<unsigned char>(platform::Random15() / 256);
}

void Fail(const char* message) {
    platform::WorkerRequests().Ask(message);
    g_hddFailed = 1;
}

// The total is kept in 64 bits: a fast disk moves more than 4 GiB in half a run.
std::uint32_t RateOver(std::uint64_t bytes, const platform::Timestamp& start,
                       const platform::Timestamp& end) {
    return RateOf(bytes, ElapsedTenths(start, end), kPerSecond);
}

// The close belongs to the timed phase. True when the stop flag abandoned the
// test; its rate is stored all the same, so the slot never holds a byte total.
bool WritePhase(const HddTestSetup& setup, platform::FileHandle file, const AlignedBlock& block) {
    std::uint64_t written = 0;
    bool abandoned = false;
    const platform::Timestamp start = setup.now();
    for (;;) {
        const std::size_t moved = setup.files->Write(file, block.data(), block.size());
        written += moved;
        // A short write (the partition is full) ends the phase; its bytes count.
        const bool over = moved < block.size() || PhaseRequested();
        if (StopRequested()) {
            abandoned = true;
            break;
        }
        if (over) break;
    }
    setup.files->Close(file);
    g_hddCounts[setup.index] = RateOver(written, start, setup.now());
    return abandoned;
}

void ReadPhase(const HddTestSetup& setup, platform::FileHandle file, const AlignedBlock& block) {
    std::uint64_t read = 0;
    const platform::Timestamp start = setup.now();
    if (!StopRequested()) {
        for (;;) {
            const std::size_t moved = setup.files->Read(file, block.data(), block.size());
            read += moved;
            if (moved < block.size() || StopRequested()) break;
        }
    }
    setup.files->Close(file);
    g_hddCounts[setup.index + 1] = RateOver(read, start, setup.now());
}

// Everything but the done event; the buffer is released on return.
void RunPhases(const HddTestSetup& setup) {
    platform::UncachedFiles& files = *setup.files;
    const AlignedBlock block(
        HddBlockSize(setup.directory ? files.ClusterSize(*setup.directory) : 0));
    if (!setup.directory || !block.data()) return Fail("Error creating test file!");
    const std::string path = HddTestFilePath(*setup.directory);
    platform::FileHandle file = files.CreateForWrite(path);
    // Not deleted: a file we could not create may be somebody else's.
    if (file == platform::kNoFile) return Fail("Error creating test file!");
    FillBlock(block);
    if (!WritePhase(setup, file, block)) {
        file = files.OpenForRead(path);
        if (file == platform::kNoFile)
            Fail("Error reading test file!");
        else
            ReadPhase(setup, file, block);
    }
    files.Remove(path);
}

}  // namespace

std::string HddTestFilePath(const std::string& directory) {
    const bool endsWithSlash = !directory.empty() && directory.back() == '/';
    return directory + (endsWithSlash ? "" : "/") + "testfile.tmp";
}

void RunHddTest(const HddTestSetup& setup) {
    RunPhases(setup);
    setup.done->Set();
}
