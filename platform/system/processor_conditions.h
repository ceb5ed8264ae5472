// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the system says about its processors and power, read before a run.
struct ProcessorConditions {
    std::map<std::string, std::vector<unsigned>> governors;  // governor: the online CPUs using it
    std::optional<bool> boost;  // frequency boost or turbo; none when the system does not say
    bool onBattery = false;     // a battery is discharging
    bool hypervisorFlag = false;
    std::string dmiVendor;   // /sys/class/dmi/id/sys_vendor
    std::string dmiProduct;  // /sys/class/dmi/id/product_name
};

// Counters read just before and just after a run, in clock ticks of /proc/stat.
// The ticks are of the counted CPUs: all of them, or those a run may use.
struct ProcessorCounters {
    std::uint64_t busyTicks = 0;   // user, nice, system, irq and softirq
    std::uint64_t stealTicks = 0;  // taken by the hypervisor
    std::uint64_t allTicks = 0;    // every column but the guest ones, which user holds
    std::uint64_t ownTicks = 0;    // this process's user and system time, its waited children's too
    std::uint64_t serverTicks = 0;     // the same of a process that works for this run, if any
    unsigned cpuCount = 0;             // the cpuN lines
    unsigned countedCpus = 0;          // the CPUs the ticks are of
    std::uint64_t throttleEvents = 0;  // thermal throttle counts of all CPUs
};

ProcessorConditions ReadProcessorConditions(const std::string& root = "/");
// The server is a process whose time counts as this run's own (the local X
// server of the 2D test); 0 for none. With `cpus` (the run's affinity) the
// ticks are those CPUs' alone, unless they are all the CPUs there are: the
// work of others on CPUs the run may not use takes nothing from it.
ProcessorCounters ReadProcessorCounters(const std::string& root = "/", int serverPid = 0,
                                        const std::vector<unsigned>& cpus = {});

// The name of a virtual machine from its DMI vendor and product, empty for real hardware.
std::string VirtualMachineName(const std::string& vendor, const std::string& product);

// The verdict drawn from the hypervisor flag and the DMI strings: a machine is
// virtual when either says so, named when the DMI strings do.
struct VirtualMachineVerdict {
    bool virtualMachine = false;
    std::string name;  // empty when unnamed or real hardware
};
VirtualMachineVerdict VirtualMachineOf(const ProcessorConditions& conditions);

}  // namespace platform
