// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_conditions.h"

#include <sys/sysmacros.h>

#include <chrono>

#include "bench/kind_descriptor.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A counter that stands still or falls between the readings gives 0; plain unsigned subtraction
// would wrap to a huge rise.
std::uint64_t Rise(std::uint64_t before, std::uint64_t after) {
    return after > before ? after - before : 0;
}

// The time that passed, in ticks of one of the counted CPUs.
double ElapsedCpuTicks(const RunConditions& c) {
    // allTicks sums over the counted CPUs, so dividing by their number gives one CPU's elapsed
    // ticks: a rise of 4000 over 4 CPUs is 1000. The 1 keeps a reading with no counted CPUs from
    // dividing by zero.
    const unsigned cpus = c.after.countedCpus != 0 ? c.after.countedCpus : 1;
    return static_cast<double>(Rise(c.before.allTicks, c.after.allTicks)) / cpus;
}

}  // namespace

RunConditions ConditionsReader::Begin(TestKind test, const std::string& diskFolder) const {
    const Clock::time_point start = Clock::now();
    RunConditions conditions;
    conditions.test = test;
    conditions.processor = platform::ReadProcessorConditions(root_);
    if (IsKind(test, &KindDescriptor::processorTest))
        conditions.cpuLimits = platform::ReadCpuLimits(root_);
    if (IsKind(test, &KindDescriptor::drawsInWindow))
        conditions.display = platform::ReadDisplayConditions();
    // Stays 0 unless the display was read, so the display has to be read before the processor
    // counters that take this pid.
    const int serverPid = conditions.display ? conditions.display->serverPid : 0;
    if (IsKind(test, &KindDescriptor::usesPartition) && !diskFolder.empty()) {
        // Without a device the disk stays empty, which also skips both counter readings and the
        // disk notes.
        if (const auto device = deviceOf_(diskFolder))
            conditions.disk = platform::ReadDiskConditions(major(*device), minor(*device), root_);
        if (conditions.disk)
            conditions.diskBefore = platform::ReadDiskCounters(*conditions.disk, diskFolder, root_);
    }
    // Read last, so the work of the readings above falls before the interval that End closes.
    conditions.before =
        platform::ReadProcessorCounters(root_, serverPid, conditions.cpuLimits.affinity);
    conditions.readMilliseconds = MillisecondsSince(start);
    return conditions;
}

void ConditionsReader::End(RunConditions& conditions, const std::string& diskFolder) const {
    const Clock::time_point start = Clock::now();
    // The same server pid and affinity as in Begin, so both readings count the same CPUs and the
    // differences hold. The conditions must be the ones Begin returned.
    conditions.after = platform::ReadProcessorCounters(
        root_, conditions.display ? conditions.display->serverPid : 0,
        conditions.cpuLimits.affinity);
    if (conditions.disk)
        conditions.diskAfter = platform::ReadDiskCounters(*conditions.disk, diskFolder, root_);
    // Adds to the time Begin stored.
    conditions.readMilliseconds += MillisecondsSince(start);
}

double OtherCpus(const RunConditions& c) {
    const double elapsed = ElapsedCpuTicks(c);
    if (elapsed <= 0) return 0;
    const std::uint64_t busy = Rise(c.before.busyTicks, c.after.busyTicks);
    const std::uint64_t own =
        Rise(c.before.ownTicks, c.after.ownTicks) + Rise(c.before.serverTicks, c.after.serverTicks);
    // With 1000 elapsed ticks, 1700 busy and 1200 own and server ticks, the result is 0.5 CPUs.
    // Own ticks above the busy ones give 0 instead of wrapping.
    return busy > own ? static_cast<double>(busy - own) / elapsed : 0;
}

double StealCpus(const RunConditions& c) {
    const double elapsed = ElapsedCpuTicks(c);
    return elapsed <= 0
               ? 0
               : static_cast<double>(Rise(c.before.stealTicks, c.after.stealTicks)) / elapsed;
}

std::uint64_t OtherDiskBytes(const RunConditions& c) {
    const std::uint64_t disk = Rise(c.diskBefore.readBytes, c.diskAfter.readBytes) +
                               Rise(c.diskBefore.writtenBytes, c.diskAfter.writtenBytes);
    const std::uint64_t own = Rise(c.diskBefore.ownReadBytes, c.diskAfter.ownReadBytes) +
                              Rise(c.diskBefore.ownWrittenBytes, c.diskAfter.ownWrittenBytes);
    return disk > own ? disk - own : 0;
}
