// SPDX-License-Identifier: GPL-3.0-or-later
// ReadProcessorKey on any cpuinfo, as <root>/proc/cpuinfo; bytes after the
// first NUL become the cpufreq file cpuinfo_max_freq.
#include <cstdlib>
#include <cstring>

#include "fuzz/scratch_folder.h"
#include "platform/system/processor_key.h"

namespace {

// Splits one input into two files of a scratch folder, has a processor key read from them, and
// aborts when no key comes back or a field breaks its limit. Both files must be in place before
// the read, which is given only the folder.
constexpr std::size_t kTextCapacity = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t cpuinfoSize = nul ? static_cast<std::size_t>(nul - data) : size;
    fuzz::PutFile("proc/cpuinfo", data, cpuinfoSize);
    // The NUL goes to neither file: 10 bytes with it at index 4 give 4 and 5. Without one the
    // second file is still written, empty.
    const std::size_t rest = nul ? size - cpuinfoSize - 1 : 0;
    fuzz::PutFile("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", nul ? nul + 1 : data,
                  rest);
    const auto key = platform::ReadProcessorKey(fuzz::ScratchFolder(), "x86_64");
    if (!key) std::abort();
    if (key->processorNameString && key->processorNameString->size() > kTextCapacity) std::abort();
    if (key->identifier && key->identifier->size() > kTextCapacity) std::abort();
    if (key->mhz && *key->mhz > 0x7FFFFFFFu) std::abort();
    return 0;
}
