// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The values of the first processor, each missing when the system does not
// give it.
struct ProcessorKey {
    // The first "model name" of cpuinfo exactly as stored, leading blanks kept.
    std::optional<std::string> processorNameString;
    // The nominal clock in MHz.
    std::optional<std::uint32_t> mhz;
    // Architecture, family, model and stepping: "x86_64 Family 6 Model 85 Stepping 7".
    std::optional<std::string> identifier;
};

// The machine's architecture as uname names it, e.g. "x86_64".
std::string MachineArchitecture();

// The processor key from <root>/proc/cpuinfo and the cpufreq files under
// <root>/sys; none when cpuinfo cannot be read.
std::optional<ProcessorKey> ReadProcessorKey(
    const std::string& root = "/", const std::string& architecture = MachineArchitecture());

}  // namespace platform
