// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/hdd_test_run.h"

#include <cerrno>

#include "bench/run_state.h"
#include "platform/error_text.h"
#include "platform/random15.h"
#include "platform/translation.h"
#include "workers/elapsed.h"
#include "workers/hdd_block.h"
#include "workers/run_failure.h"

namespace {

constexpr char kCreateError[] = N_("Error creating test file!");
constexpr char kReadError[] = N_("Error reading test file!");

void FillBlock(const AlignedBlock& block) {
    for (std::size_t i = 0; i < block.size(); ++i)
        block.data()[i] = static_cast<unsigned char>(platform::Random15() / 256);
}

// The box's second line says which file and why.
std::string Reason(const std::string& path, int error) {
    using platform::Translated;
    if (error == EEXIST || error == EWOULDBLOCK)
        return path + ": " +
               Translated(N_("the name is already in use (remove it if it is left over from an "
                             "earlier run)"));
    return path + ": " +
           (error != 0 ? platform::ErrorText(error) : Translated(N_("nothing could be written")));
}

void Fail(const char* message, const std::string& reason) {
    ReportRunFailure(platform::Translated(message) + "\n" + reason);
}

// The total is kept in 64 bits: a fast disk moves more than 4 GiB in half a run.
std::uint32_t RateOver(std::uint64_t bytes, const platform::Timestamp& start,
                       const platform::Timestamp& end) {
    return RateOf(bytes, ElapsedTenths(start, end), kPerSecond);
}

enum class WriteEnd { PhaseOver, Abandoned, NothingWritten };

// The file stays open, and so held, into the read phase. A stopped test has
// its rate stored all the same, so the slot never holds a byte total.
WriteEnd WritePhase(const HddTestSetup& setup, platform::FileHandle file, const AlignedBlock& block,
                    int& error) {
    std::uint64_t written = 0;
    WriteEnd end = WriteEnd::PhaseOver;
    const platform::Timestamp start = setup.now();
    for (;;) {
        const std::size_t moved = setup.files->Write(file, block.data(), block.size(), error);
        written += moved;
        // A short write (the partition is full) ends the phase; its bytes count.
        const bool over = moved < block.size() || PhaseRequested();
        if (StopRequested()) {
            end = WriteEnd::Abandoned;
            break;
        }
        if (over) break;
    }
    g_hddCounts[setup.index] = RateOver(written, start, setup.now());
    return written == 0 && end != WriteEnd::Abandoned ? WriteEnd::NothingWritten : end;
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
    g_hddCounts[setup.index + 1] = RateOver(read, start, setup.now());
}

// Both phases on the file just created; the caller removes and closes it.
void RunOnFile(const HddTestSetup& setup, platform::FileHandle file, const std::string& path,
               const AlignedBlock& block) {
    FillBlock(block);
    int error = 0;
    switch (WritePhase(setup, file, block, error)) {
        case WriteEnd::Abandoned:
            return;
        case WriteEnd::NothingWritten:
            return Fail(kCreateError, Reason(path, error));
        case WriteEnd::PhaseOver:
            break;
    }
    if (!setup.files->Rewind(file, error)) return Fail(kReadError, Reason(path, error));
    ReadPhase(setup, file, block);
}

// Everything but the done event; the buffer is released on return.
void RunPhases(const HddTestSetup& setup) {
    platform::UncachedFiles& files = *setup.files;
    if (!setup.directory)
        return Fail(kCreateError, platform::Translated(N_("Partition %s: is not mounted."),
                                                       std::string(1, setup.letter)));
    const AlignedBlock block(HddBlockSize(files.ClusterSize(*setup.directory)));
    if (!block.data()) return ReportRunFailure(OutOfMemoryMessage());
    const std::string path = HddTestFilePath(*setup.directory);
    int error = 0;
    const platform::FileHandle file = files.Create(path, error);
    // Nothing to remove: whatever has the name is not ours.
    if (file == platform::kNoFile) return Fail(kCreateError, Reason(path, error));
    RunOnFile(setup, file, path, block);
    files.Remove(file, path);
    files.Close(file);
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
