// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The number of online CPUs, at least 1.
unsigned OnlineCpus();

// The CPUs this process may keep busy: the online ones, fewer under a CPU
// affinity (taskset) or a control group's CPU quota; at least 1.
unsigned UsableCpuCount();

}  // namespace platform
