// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/cpu_count.h"

#include <unistd.h>

#include "platform/system/cpu_limits.h"

namespace platform {

// Counts CPUs two ways: straight from sysconf, where an error's -1 becomes 1, and through the
// limits ReadCpuLimits gathers.
unsigned OnlineCpus() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online < 1 ? 1 : static_cast<unsigned>(online);
}

unsigned UsableCpuCount() { return UsableCpus(ReadCpuLimits()); }

}  // namespace platform
