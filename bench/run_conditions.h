// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bench/test_kind.h"
#include "platform/display/display_conditions.h"
#include "platform/system/cpu_limits.h"
#include "platform/system/disk_conditions.h"
#include "platform/system/processor_conditions.h"

// What the system was doing around one run: facts read just before its start
// and counters read then and again just after its end, never while it is timed.
struct RunConditions {
    TestKind test = TestKind::None;
    platform::ProcessorConditions processor;
    platform::ProcessorCounters before, after;
    platform::CpuLimits cpuLimits;                 // the CPU and FPU tests' usable CPUs
    std::optional<platform::DiskConditions> disk;  // the hard-disk test's partition
    platform::DiskCounters diskBefore, diskAfter;
    std::optional<platform::DisplayConditions> display;  // the 2D test's X server
    double readMilliseconds = 0;                         // both readings together
};

// Reads the conditions of a run from a root folder: "/" for this system.
class ConditionsReader {
public:
    // The block device a folder is on; a fixture tree has its own.
    using DeviceOf = std::function<std::optional<dev_t>(const std::string& folder)>;

    explicit ConditionsReader(std::string root = "/", DeviceOf deviceOf = platform::DeviceOfFolder)
        : root_(std::move(root)), deviceOf_(std::move(deviceOf)) {}

    // Just before a run. The folder is the hard-disk test's; the display is
    // opened for the 2D test only.
    RunConditions Begin(TestKind test, const std::string& diskFolder = {}) const;
    // Just after the run's end.
    void End(RunConditions& conditions, const std::string& diskFolder = {}) const;

private:
    std::string root_;
    DeviceOf deviceOf_;
};

// Other programs' CPU use during the run, in CPUs: the busy time of the CPUs
// the run may use (all of them in the 2D test, whose X server may draw on any)
// less this process's own and, in the 2D test, the X server's drawing for it,
// over the time that passed.
double OtherCpus(const RunConditions& conditions);
// The hypervisor's steal time of the same CPUs during the run, in CPUs.
double StealCpus(const RunConditions& conditions);
// Other programs' transfers to and from the disk during the run, in bytes.
std::uint64_t OtherDiskBytes(const RunConditions& conditions);
