// SPDX-License-Identifier: GPL-3.0-or-later
// ReadProcessorCounters and ReadProcessorConditions on any texts: the input's
// parts between NULs become <root>/proc/stat, <root>/proc/self/stat and the
// online CPU list in turn, the last part also each CPU's governor and, read
// as a CPU list, the affinity whose CPUs' lines are counted.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "platform/system/processor_conditions.h"
#include "platform/system/sysfs_text.h"

namespace {

const char* const kFiles[] = {"proc/stat", "proc/self/stat", "sys/devices/system/cpu/online"};

// The most CPUs a list may name.
constexpr std::size_t kMostCpus = 65536;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* part = data;
    std::size_t left = size;
    std::vector<unsigned> affinity;
    for (const char* file : kFiles) {
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(part, 0, left));
        const std::size_t length = nul ? static_cast<std::size_t>(nul - part) : left;
        fuzz::PutFile(file, part, length);
        if (file == kFiles[2]) {
            fuzz::PutFile("sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", part, length);
            affinity =
                platform::CpuListOf(std::string(reinterpret_cast<const char*>(part), length));
        }
        part += nul ? length + 1 : length;
        left -= nul ? length + 1 : length;
    }
    // Damaged counters may give any figures; they must only be read.
    platform::ReadProcessorCounters(fuzz::ScratchFolder());
    const platform::ProcessorCounters counted =
        platform::ReadProcessorCounters(fuzz::ScratchFolder(), 0, affinity);
    if (counted.countedCpus > counted.cpuCount) std::abort();
    std::size_t cpus = 0;
    for (const auto& [governor, governed] :
         platform::ReadProcessorConditions(fuzz::ScratchFolder()).governors)
        cpus += governed.size();
    if (cpus > kMostCpus) std::abort();
    return 0;
}
