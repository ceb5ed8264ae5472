// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the hard-disk test's write phase for a given time and its read phase to
// the end of the file, in a directory of one's choice, and prints the rates the
// test measured with the block size and byte total that fio needs to repeat it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/files/counting_uncached_files.h"
#include "platform/threads/worker_requests.h"
#include "workers/hdd_test_run.h"
#include "workers/worker_state.h"

namespace {

class PrintedRequests : public platform::RequestAnswerer {
public:
    void Answer(const platform::WorkerRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.c_str());
    }
};

// The real disk, with the bytes that went through it counted.
class CountedDisk : public platform::CountingUncachedFiles {
public:
    std::size_t Write(platform::FileHandle file, const void* data, std::size_t size,
                      int& error) override {
        block = size;
        return CountingUncachedFiles::Write(file, data, size, error);
    }

    std::size_t block = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIRECTORY WRITE-SECONDS\n", argv[0]);
        return 2;
    }
    PrintedRequests printed;
    platform::WorkerRequests().SetAnswerer(&printed);
    CountedDisk disk;
    HddTestSetup setup;
    setup.done = platform::CreateManualResetEvent();
    setup.directory = argv[1];
    setup.files = &disk;

    const auto writeTime = std::chrono::duration<double>(std::atof(argv[2]));
    std::thread phaseTimer([&] {
        std::this_thread::sleep_for(writeTime);
        g_phaseFlag = 1;
    });
    std::thread worker([setup] { RunHddTest(setup); });
    platform::WorkerRequests().WaitServing(*setup.done);
    worker.join();
    phaseTimer.join();
    if (g_runFailed) return 1;
    std::printf("block=%zu bytes=%llu write=%u read=%u\n", disk.block,
                static_cast<unsigned long long>(disk.written), g_hddCounts[1], g_hddCounts[2]);
    return 0;
}
