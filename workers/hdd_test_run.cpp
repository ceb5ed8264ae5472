// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/hdd_test_run.h"

#include <cerrno>

#include "platform/text/error_text.h"
#include "platform/text/translation.h"
#include "platform/threads/random15.h"
#include "workers/elapsed.h"
#include "workers/hdd_block.h"
#include "workers/run_failure.h"
#include "workers/worker_state.h"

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

// How a phase went: its byte total, its length, and whether the file or the
// partition ended it, not the run's own flags.
struct PhaseEnd {
    std::uint64_t bytes = 0;
    std::int64_t tenths = 0;
    bool ranOut = false;
};

// The total is kept in 64 bits: a fast disk moves more than 4 GiB in half a run.
PhaseEnd PhaseOver(std::uint64_t bytes, const platform::Timestamp& start,
                   const platform::Timestamp& end, bool ranOut) {
    return {bytes, ElapsedTenths(start, end), ranOut};
}

std::uint32_t PhaseRate(const PhaseEnd& phase) {
    return RateOf(phase.bytes, phase.tenths, kPerSecond);
}

// A phase that ran out before a tenth of a second had passed has no rate, only
// a 0 that would pass for a measurement. One ended by the run's flags took the
// time the run gave it.
bool Untimed(const PhaseEnd& phase) { return phase.ranOut && phase.tenths < 1; }

std::string TooLittleSpace(const std::string& path, std::uint64_t free) {
    const std::string megabytes = std::to_string((free + 500000) / 1000000);
    return path + ": " +
           platform::Translated(
               N_("the partition has too little free space to time the test: %s MB free"),
               megabytes);
}

enum class WriteEnd { PhaseOver, Abandoned, NothingWritten, Untimed };

// The file stays open, and so held, into the read phase. A stopped test has
// its rate stored all the same, so the slot never holds a byte total.
WriteEnd WritePhase(const HddTestSetup& setup, platform::FileHandle file, const AlignedBlock& block,
                    int& error, PhaseEnd& phase) {
    std::uint64_t written = 0;
    bool full = false;
    WriteEnd end = WriteEnd::PhaseOver;
    const platform::Timestamp start = setup.now();
    for (;;) {
        const std::size_t moved = setup.files->Write(file, block.data(), block.size(), error);
        written += moved;
        // A short write (the partition is full) ends the phase; its bytes count.
        full = moved < block.size();
        const bool over = full || PhaseRequested();
        if (StopRequested()) {
            end = WriteEnd::Abandoned;
            break;
        }
        if (over) break;
    }
    phase = PhaseOver(written, start, setup.now(), full);
    g_hddCounts[setup.index] = PhaseRate(phase);
    if (end == WriteEnd::Abandoned) return end;
    if (written == 0) return WriteEnd::NothingWritten;
    return Untimed(phase) ? WriteEnd::Untimed : end;
}

PhaseEnd ReadPhase(const HddTestSetup& setup, platform::FileHandle file,
                   const AlignedBlock& block) {
    std::uint64_t read = 0;
    bool atEnd = false;
    const platform::Timestamp start = setup.now();
    if (!StopRequested()) {
        for (;;) {
            const std::size_t moved = setup.files->Read(file, block.data(), block.size());
            read += moved;
            atEnd = moved < block.size();
            if (atEnd || StopRequested()) break;
        }
    }
    const PhaseEnd phase = PhaseOver(read, start, setup.now(), atEnd && !StopRequested());
    g_hddCounts[setup.index + 1] = PhaseRate(phase);
    return phase;
}

// A read phase that gave no rate says why; the write phase was measured.
void CheckReadTimed(const std::string& path, const PhaseEnd& written, const PhaseEnd& read) {
    using platform::Translated;
    if (read.ranOut && read.bytes == 0)
        return Fail(kReadError, path + ": " + Translated(N_("nothing could be read")));
    // A write phase the run itself cut short (a run length of 0) left nothing
    // to time the reading by: the run is as short as it was asked to be.
    if (!Untimed(read) || written.tenths < 1) return;
    // The file filled the partition: the free space was too little to time.
    if (written.ranOut) return Fail(kCreateError, TooLittleSpace(path, written.bytes));
    Fail(kReadError, path + ": " +
                         Translated(N_("the file was read back in less than a tenth of a "
                                       "second, too fast to time")));
}

// Both phases on the file just created; the caller removes and closes it.
void RunOnFile(const HddTestSetup& setup, platform::FileHandle file, const std::string& path,
               const AlignedBlock& block) {
    FillBlock(block);
    int error = 0;
    PhaseEnd written;
    switch (WritePhase(setup, file, block, error, written)) {
        case WriteEnd::Abandoned:
            return;
        case WriteEnd::NothingWritten:
            return Fail(kCreateError, Reason(path, error));
        case WriteEnd::Untimed:
            return Fail(kCreateError, TooLittleSpace(path, written.bytes));
        case WriteEnd::PhaseOver:
            break;
    }
    if (!setup.files->Rewind(file, error)) return Fail(kReadError, Reason(path, error));
    CheckReadTimed(path, written, ReadPhase(setup, file, block));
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
