// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/score_files.h"

namespace {

// Measures how fast ScanDatabase reads a large score database. A temporary folder with a generated
// file is set as the program folder, the scan runs in the timed loop, and the record count is
// checked afterwards before throughput is reported from the file's size.
constexpr int kRecords = 1000000;

// A CPU database of a million records in a folder of its own, made once.
class LargeDatabase {
public:
    LargeDatabase() {
        // mkdtemp replaces the six X's in place, so it needs this writable string. If it fails,
        // folder_ stays empty and the destructor removes nothing.
        std::string pattern = std::filesystem::temp_directory_path() / "kelvo-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        std::string bytes = "Processors measured by the Kelvo Benchmark project";
        // Each record starts with its line break, so the file ends without one. Scores run from
        // 1000 to 90999 and then repeat: record 90000 has 1000 again.
        for (int i = 0; i < kRecords; ++i) {
            bytes += "\r\nGenuine processor model " + std::to_string(i) + " @ 3.20GHz\r\n" +
                     std::to_string(1000 + i % 90000) + "\r\n" + std::to_string(2 * i) + "\r\n" +
                     std::to_string(i);
        }
        const std::string path = folder_ + "/" + CategoryOf(TestKind::Cpu).databaseFile;
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        bytes_ = bytes.size();
    }
    ~LargeDatabase() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    const std::string& Folder() const { return folder_; }
    std::size_t Bytes() const { return bytes_; }

private:
    std::string folder_;
    std::size_t bytes_ = 0;
};

void BM_ScanDatabaseOfAMillionRecords(benchmark::State& state) {
    // Static, because the library may call this function several times while settling the
    // iteration count; the file is built once, outside the timed loop, and removed at program
    // exit.
    static const LargeDatabase database;
    platform::SetProgramFolder(database.Folder());
    std::uint32_t records = 0;
    for (auto _ : state) {
        std::uint32_t best = 0;
        records = ScanDatabase(CategoryOf(TestKind::Cpu), [&](const std::string&, std::uint32_t s) {
            if (s > best) best = s;
        });
        // Keeps the compiler from dropping the maximum as an unused result.
        benchmark::DoNotOptimize(best);
    }
    platform::SetProgramFolder("");
    // Checks the last iteration's count, so a scan that stops early is reported as an error.
    if (records != kRecords) state.SkipWithError("the scan did not read every record");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(database.Bytes()));
}

BENCHMARK(BM_ScanDatabaseOfAMillionRecords)->Unit(benchmark::kMillisecond);

}  // namespace
