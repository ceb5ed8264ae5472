// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/processor_conditions.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/system/sysfs_text.h"

namespace platform {

namespace {

// Gathers two kinds of facts from files under a root folder. ReadProcessorConditions takes the
// settings and signs: governors, boost, battery, hypervisor flag and DMI strings.
// ReadProcessorCounters takes running totals, which tell something about a run only as the
// difference between two readings made with the same arguments; ReadStat supplies the system's
// ticks, ProcessTicks those of single processes. VirtualMachineOf reads no files and judges
// conditions already gathered. What cannot be read stays at its default instead of raising an
// error.
const std::string kCpuFolder = "/sys/devices/system/cpu";

std::vector<unsigned> OnlineCpus(const std::string& root) {
    const auto online = ReadSmallFile(UnderRoot(root, kCpuFolder + "/online"));
    return online ? CpuListOf(*online) : std::vector<unsigned>{};
}

std::string CpuFile(const std::string& root, unsigned cpu, const std::string& name) {
    return UnderRoot(root, kCpuFolder + "/cpu" + std::to_string(cpu) + "/" + name);
}

// acpi-cpufreq and amd-pstate say "boost"; intel_pstate says the opposite, "no_turbo".
std::optional<bool> BoostOn(const std::string& root) {
    // The first file that can be read decides. A 1 in "boost" and a 0 in "no_turbo" both mean
    // true.
    if (const auto boost = ReadNumberFile(UnderRoot(root, kCpuFolder + "/cpufreq/boost")))
        return *boost != 0;
    if (const auto noTurbo = ReadNumberFile(UnderRoot(root, kCpuFolder + "/intel_pstate/no_turbo")))
        return *noTurbo == 0;
    return std::nullopt;
}

bool BatteryDischarging(const std::string& root) {
    std::error_code error;
    const std::filesystem::path folder = UnderRoot(root, "/sys/class/power_supply");
    // Type and status must match on the same supply, and one discharging battery is enough. If the
    // folder cannot be opened the loop does not run and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string supply = entry.path().string();
        if (ReadSmallFile(supply + "/type").value_or("") == "Battery" &&
            ReadSmallFile(supply + "/status").value_or("") == "Discharging")
            return true;
    }
    return false;
}

bool HasHypervisorFlag(const std::string& root) {
    // The first processor's block is enough, and the rest can be long on a large machine.
    constexpr std::size_t kFirstBlock = 16 * 1024;
    const auto cpuinfo = ReadSmallFile(UnderRoot(root, "/proc/cpuinfo"), kFirstBlock);
    if (!cpuinfo) return false;
    std::istringstream in(*cpuinfo);
    for (std::string line; std::getline(in, line);) {
        // The first line that starts with "flags" settles the answer, and its words are compared
        // whole. A cpuinfo without such a line counts as having no hypervisor.
        if (line.rfind("flags", 0) != 0) continue;
        for (const std::string& flag : FieldsOf(line.substr(line.find(':') + 1)))
            if (flag == "hypervisor") return true;
        return false;
    }
    return false;
}

// A CPU without these files adds nothing, so a total of 0 can mean no throttling or no counts to
// read.
std::uint64_t ThrottleEvents(const std::string& root, const std::vector<unsigned>& cpus) {
    std::uint64_t events = 0;
    for (unsigned cpu : cpus)
        for (const char* name :
             {"thermal_throttle/core_throttle_count", "thermal_throttle/package_throttle_count"})
            events += ReadNumberFile(CpuFile(root, cpu, name)).value_or(0);
    return events;
}

// The ticks of one cpu line, whose columns are user nice system idle iowait
// irq softirq steal guest guest_nice.
struct StatTicks {
    std::uint64_t busy = 0, steal = 0, all = 0;

    // The label is fields[0], so column i comes from fields[i + 1], and columns a short line lacks
    // stay 0. "cpu0 100 5 20 800 10 1 4 60" adds 130 to busy (100 + 5 + 20 + 1 + 4), 60 to steal
    // and 1000 to all.
    void Add(const std::vector<std::string>& fields) {
        std::uint64_t column[8] = {};
        for (std::size_t i = 0; i < 8 && i + 1 < fields.size(); ++i)
            column[i] = DecimalOf(fields[i + 1]).value_or(0);
        busy += column[0] + column[1] + column[2] + column[5] + column[6];
        steal += column[7];
        for (std::uint64_t ticks : column) all += ticks;
    }
};

// "cpu12" names CPU 12.
std::optional<unsigned> CpuOfLine(const std::string& label) {
    // The caller must have checked that the label starts with "cpu", since substr throws on a text
    // shorter than three characters.
    const auto number = DecimalOf(label.substr(3));
    return number ? std::optional<unsigned>(static_cast<unsigned>(*number)) : std::nullopt;
}

// Adds up the lines of the wanted CPUs and keeps the summary line aside, because only after the
// last line is it known whether any CPU was left out. The counters must come in fresh, as cpuCount
// and countedCpus are incremented in place.
void ReadStat(const std::string& root, const std::vector<unsigned>& cpus,
              ProcessorCounters& counters) {
    const auto stat = ReadSmallFile(UnderRoot(root, "/proc/stat"));
    if (!stat) return;
    // A large machine has thousands of CPU lines, and its affinity as many CPUs.
    std::vector<unsigned> sorted = cpus;
    // binary_search below needs sorted input, and the caller's list may be in any order.
    std::sort(sorted.begin(), sorted.end());
    StatTicks every, counted;
    bool someLeftOut = false;
    std::istringstream in(*stat);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("cpu", 0) != 0) continue;
        const std::vector<std::string> fields = FieldsOf(line);
        if (fields.front() == "cpu") {
            every.Add(fields);
            continue;
        }
        const std::optional<unsigned> cpu = CpuOfLine(fields.front());
        if (!cpu) continue;
        ++counters.cpuCount;
        if (!std::binary_search(sorted.begin(), sorted.end(), *cpu)) {
            someLeftOut = true;
            continue;
        }
        counted.Add(fields);
        ++counters.countedCpus;
    }
    // The summary line holds every CPU's ticks, including an affinity's
    // that covers them all.
    if (!someLeftOut || counters.countedCpus == 0) {
        // With 8 CPUs and an affinity of 0 and 1, two lines are counted and this is skipped. With
        // an empty affinity no line is counted, so the summary line is used and countedCpus
        // becomes 8; the same happens when none of the wanted CPUs has a line.
        counted = every;
        counters.countedCpus = counters.cpuCount;
    }
    counters.busyTicks = counted.busy;
    counters.stealTicks = counted.steal;
    counters.allTicks = counted.all;
}

// utime and stime, the 14th and 15th fields, and cutime and cstime after them:
// the time of children waited for is the process's own work too (the copies
// of a parallel run). The name in brackets may hold blanks.
std::uint64_t ProcessTicks(const std::string& root, const std::string& process) {
    const auto stat = ReadSmallFile(UnderRoot(root, "/proc/" + process + "/stat"));
    if (!stat) return 0;
    // The name itself may hold a closing bracket, so the last one in the text marks its end.
    const std::size_t close = stat->rfind(')');
    if (close == std::string::npos) return 0;
    const std::vector<std::string> fields = FieldsOf(stat->substr(close + 1));
    std::uint64_t ticks = 0;
    // What follows the bracket starts with the third field at index 0, so the 14th field is at
    // index 11 and the 17th at index 14.
    for (std::size_t i = 11; i <= 14 && i < fields.size(); ++i)
        ticks += DecimalOf(fields[i]).value_or(0);
    return ticks;
}

struct VirtualMachineSign {
    const char* vendorOrProduct;  // found at the start of either text
    const char* name;
};

constexpr VirtualMachineSign kVirtualMachines[] = {
    {"QEMU", "QEMU"},
    {"KVM", "KVM"},
    {"VMware", "VMware"},
    {"innotek GmbH", "VirtualBox"},
    {"VirtualBox", "VirtualBox"},
    {"Xen", "Xen"},
    {"Parallels", "Parallels"},
    {"Bochs", "Bochs"},
    {"BHYVE", "bhyve"},
    {"Amazon EC2", "Amazon EC2"},
    {"Google Compute Engine", "Google Compute Engine"},
    {"Virtual Machine", "Hyper-V"},  // Microsoft's product name
    {"OpenStack", "OpenStack"},
};

}  // namespace

std::string VirtualMachineName(const std::string& vendor, const std::string& product) {
    // The table's order decides when several entries fit, and either text may match. A product
    // "VMware Virtual Platform" gives "VMware" because only the start is compared.
    for (const VirtualMachineSign& sign : kVirtualMachines)
        if (vendor.rfind(sign.vendorOrProduct, 0) == 0 ||
            product.rfind(sign.vendorOrProduct, 0) == 0)
            return sign.name;
    return {};
}

VirtualMachineVerdict VirtualMachineOf(const ProcessorConditions& conditions) {
    VirtualMachineVerdict verdict;
    verdict.name = VirtualMachineName(conditions.dmiVendor, conditions.dmiProduct);
    verdict.virtualMachine = conditions.hypervisorFlag || !verdict.name.empty();
    return verdict;
}

ProcessorConditions ReadProcessorConditions(const std::string& root) {
    ProcessorConditions conditions;
    // A CPU without a readable governor file is left out of the map, so the lists may hold fewer
    // CPUs than are online.
    for (unsigned cpu : OnlineCpus(root))
        if (const auto governor = ReadSmallFile(CpuFile(root, cpu, "cpufreq/scaling_governor")))
            conditions.governors[*governor].push_back(cpu);
    conditions.boost = BoostOn(root);
    conditions.onBattery = BatteryDischarging(root);
    conditions.hypervisorFlag = HasHypervisorFlag(root);
    conditions.dmiVendor =
        ReadSmallFile(UnderRoot(root, "/sys/class/dmi/id/sys_vendor")).value_or("");
    conditions.dmiProduct =
        ReadSmallFile(UnderRoot(root, "/sys/class/dmi/id/product_name")).value_or("");
    return conditions;
}

ProcessorCounters ReadProcessorCounters(const std::string& root, int serverPid,
                                        const std::vector<unsigned>& cpus) {
    ProcessorCounters counters;
    ReadStat(root, cpus, counters);
    counters.ownTicks = ProcessTicks(root, "self");
    if (serverPid > 0) counters.serverTicks = ProcessTicks(root, std::to_string(serverPid));
    // Throttling is read for the online CPUs, not just those in `cpus`, unlike the ticks above.
    counters.throttleEvents = ThrottleEvents(root, OnlineCpus(root));
    return counters;
}

}  // namespace platform
