// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/cpu_limits.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/system/sysfs_text.h"

namespace platform {

namespace {

// Works out how many CPUs the process may keep busy from small text files under a root folder.
// ReadCpuLimits fills a CpuLimits from three files, and one that cannot be read leaves its field
// at the default; UsableCpus then reduces the result to one number without reading anything. The
// quota takes the longest path: QuotaOf parses the process's cgroup lines, climbs from each group
// to the root and keeps the smallest quota found in the v2 or v1 files.
std::vector<unsigned> AffinityOf(const std::string& status) {
    std::istringstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Cpus_allowed_list:", 0) == 0) {
            const std::vector<std::string> fields = FieldsOf(line.substr(line.find(':') + 1));
            return fields.empty() ? std::vector<unsigned>{} : CpuListOf(fields.front());
        }
    return {};
}

// A group's path as /proc/self/cgroup gives it; one outside the process's
// cgroup namespace ("/..") leads nowhere we can read.
bool IsGroupPath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find("/..") == std::string::npos;
}

// The group and each group above it, the root last.
std::vector<std::string> GroupAndAbove(std::string path) {
    std::vector<std::string> groups;
    while (!path.empty() && path != "/") {
        groups.push_back(path);
        // IsGroupPath has already required a leading slash, so rfind finds one and the path
        // shrinks each round: "/a/b" gives "/a/b", "/a" and then the empty text for the root.
        path.erase(path.rfind('/'));
    }
    groups.push_back("");
    return groups;
}

// "max 100000", or "50000 100000" for half a CPU.
std::optional<double> QuotaOfCpuMax(const std::string& text) {
    const std::vector<std::string> fields = FieldsOf(text);
    if (fields.size() != 2) return std::nullopt;
    const auto quota = DecimalOf(fields[0]);
    const auto period = DecimalOf(fields[1]);
    // A zero period would divide by zero, so it counts as no quota, like a field that is not a
    // number.
    if (!quota || !period || *period == 0) return std::nullopt;
    return static_cast<double>(*quota) / static_cast<double>(*period);
}

std::optional<double> QuotaOfCfs(const std::string& folder) {
    const auto quota = ReadSmallFile(folder + "/cpu.cfs_quota_us");  // -1: none
    const auto period = ReadNumberFile(folder + "/cpu.cfs_period_us");
    if (!quota || !period) return std::nullopt;
    // Put in cpu.max's form so that both cgroup versions share one parser: 200000 and 100000
    // become "200000 100000", which is 2 CPUs.
    return QuotaOfCpuMax(*quota + " " + std::to_string(*period));
}

// An absent quota sets no limit, so the other one wins; comparing the optionals directly would
// rank the empty one lowest.
std::optional<double> Smaller(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The smallest quota on the way from the process's group up to the root.
std::optional<double> QuotaOf(const std::string& root, const std::string& cgroups) {
    std::optional<double> quota;
    std::istringstream in(cgroups);
    for (std::string line; std::getline(in, line);) {
        // "hierarchy:controllers:path"; cgroup v2 has hierarchy 0 and no controllers.
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first == std::string::npos ? first : first + 1);
        if (second == std::string::npos) continue;
        // The added commas make the search match whole names: "cpu,cpuacct" holds ",cpu,", but
        // "cpuset" does not.
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string path = line.substr(second + 1);
        const bool v2 = line.compare(0, second + 1, "0::") == 0;
        if (!IsGroupPath(path) || (!v2 && controllers.find(",cpu,") == std::string::npos)) continue;
        for (const std::string& group : GroupAndAbove(path)) {
            if (v2) {
                const auto cpuMax =
                    ReadSmallFile(UnderRoot(root, "/sys/fs/cgroup" + group + "/cpu.max"));
                if (cpuMax) quota = Smaller(quota, QuotaOfCpuMax(*cpuMax));
            } else {
                quota = Smaller(quota, QuotaOfCfs(UnderRoot(root, "/sys/fs/cgroup/cpu" + group)));
            }
        }
    }
    return quota;
}

}  // namespace

CpuLimits ReadCpuLimits(const std::string& root) {
    CpuLimits limits;
    if (const auto online = ReadSmallFile(UnderRoot(root, "/sys/devices/system/cpu/online")))
        limits.online = static_cast<unsigned>(CpuListOf(*online).size());
    if (const auto status = ReadSmallFile(UnderRoot(root, "/proc/self/status")))
        limits.affinity = AffinityOf(*status);
    if (const auto cgroups = ReadSmallFile(UnderRoot(root, "/proc/self/cgroup")))
        limits.quota = QuotaOf(root, *cgroups);
    return limits;
}

unsigned UsableCpus(const CpuLimits& limits) {
    unsigned usable = limits.online;
    // An online count of 0 means unknown, so the affinity's size then stands alone instead of
    // being compared with it.
    if (!limits.affinity.empty() && (usable == 0 || limits.affinity.size() < usable))
        usable = static_cast<unsigned>(limits.affinity.size());
    if (limits.quota) {
        // With 8 online, 4 in the affinity and a quota of 2.5, usable goes from 8 to 4 to 2. A
        // quota of 0.5 becomes 0 here, and the last line lifts it to 1.
        const unsigned quota = static_cast<unsigned>(std::floor(*limits.quota));
        if (usable == 0 || quota < usable) usable = quota;
    }
    return std::max(usable, 1u);
}

}  // namespace platform
