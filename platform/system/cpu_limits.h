// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The CPUs this process may keep busy, which can be fewer than the online
// ones: its CPU affinity (taskset, a cpuset) and its control group's CPU quota
// (a container's or a service's limit).
struct CpuLimits {
    unsigned online = 0;             // the online CPUs; 0 when the system does not say
    std::vector<unsigned> affinity;  // the CPUs the process may run on; empty when unknown
    std::optional<double> quota;     // the CPUs' worth of time the quota allows, if there is one
};

// The affinity from /proc/self/status, which holds the mask sched_getaffinity
// answers, and the quota from cgroup v2's cpu.max (or v1's cpu.cfs_quota_us)
// of the process's group and the groups above it.
CpuLimits ReadCpuLimits(const std::string& root = "/");

// The fewest of the online CPUs, the affinity's and the quota's (rounded
// down), at least 1.
unsigned UsableCpus(const CpuLimits& limits);

}  // namespace platform
