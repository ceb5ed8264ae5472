// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_notes.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "bench/kind_descriptor.h"
#include "support/fixture_tree.h"
#include "support/recording_view.h"

namespace {

using Files = std::map<std::string, std::string>;
using Links = std::map<std::string, std::string>;

// A quiet machine on mains power, its four CPUs on the performance governor:
// between the readings each CPU has 1000 ticks, and all the busy time is ours.
const Files kQuietBefore = {
    {"/sys/devices/system/cpu/online", "0-3"},
    {"/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "performance"},
    {"/sys/devices/system/cpu/cpu1/cpufreq/scaling_governor", "performance"},
    {"/sys/devices/system/cpu/cpu2/cpufreq/scaling_governor", "performance"},
    {"/sys/devices/system/cpu/cpu3/cpufreq/scaling_governor", "performance"},
    {"/proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu vme sse2\n\nprocessor\t: 1\n"},
    {"/proc/stat", "cpu  1000 0 500 8000 0 0 0 0 0 0\ncpu0 1\ncpu1 1\ncpu2 1\ncpu3 1\nintr 5"},
    {"/proc/self/stat", "4242 (kelvo cli) R 1 1 1 0 -1 0 0 0 0 0 100 0 0 0"},
    {"/proc/self/io", "rchar: 0\nwchar: 0\nread_bytes: 0\nwrite_bytes: 0"},
    {"/sys/class/power_supply/AC/type", "Mains"},
    {"/sys/class/power_supply/AC/online", "1"},
    {"/proc/self/status", "Name:\tkelvo-cli\nCpus_allowed:\tf\nCpus_allowed_list:\t0-3\n"},
    {"/proc/self/cgroup", "0::/user.slice/run.scope"},
};
// Total ticks go from 9500 to 13500, 1000 for each of the four CPUs. Busy time grows by 400 and
// the process's own user and system time from 100 to 500, also 400, which leaves nothing for other
// programs. The process name holds a space, so its fields can be counted only from the closing
// bracket.
const Files kQuietAfter = {
    {"/proc/stat", "cpu  1400 0 500 11600 0 0 0 0 0 0\ncpu0 1\ncpu1 1\ncpu2 1\ncpu3 1"},
    {"/proc/self/stat", "4242 (kelvo cli) R 1 1 1 0 -1 0 0 0 0 0 400 100 0 0"},
};

// The quiet machine's ticks CPU by CPU, the run pinned to CPUs 2 and 3: the
// run's own 400 ticks are there.
const Files kPinnedBefore = {{"/proc/self/status", "Cpus_allowed_list:\t2-3"},
                             {"/proc/stat",
                              "cpu  1000 0 500 8000 0 0 0 0 0 0\ncpu0 250 0 125 2000 0 0 0 0 0 0\n"
                              "cpu1 250 0 125 2000 0 0 0 0 0 0\ncpu2 250 0 125 2000 0 0 0 0 0 0\n"
                              "cpu3 250 0 125 2000 0 0 0 0 0 0"}};
// Others keep CPUs 0 and 1 busy.
const Files kBusyElsewhere = {
    {"/proc/stat",
     "cpu  3400 0 500 9600 0 0 0 0 0 0\ncpu0 1250 0 125 2000 0 0 0 0 0 0\n"
     "cpu1 1250 0 125 2000 0 0 0 0 0 0\ncpu2 450 0 125 2800 0 0 0 0 0 0\n"
     "cpu3 450 0 125 2800 0 0 0 0 0 0"}};
// Others take half of CPU 2.
const Files kBusyOnTheRunsCpu = {
    {"/proc/stat",
     "cpu  1900 0 500 11100 0 0 0 0 0 0\ncpu0 250 0 125 3000 0 0 0 0 0 0\n"
     "cpu1 250 0 125 3000 0 0 0 0 0 0\ncpu2 950 0 125 2300 0 0 0 0 0 0\n"
     "cpu3 450 0 125 2800 0 0 0 0 0 0"}};

// These are the real device directories; the links in the cases lead into them. A partition is a
// directory below its disk with a "partition" file, so sda2 under this path leads to sda.
const std::string kSda = "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/block/sda";
// This is the controller's directory, where the model is kept; the disk nvme0n1 lies below it and
// reaches the model through its "device" link. A case that leaves out that link expects an empty
// model.
const std::string kNvme = "/sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0";
// No model file is given for this disk, so its summary has nothing between the commas. Its queue
// says rotating, yet the expected note is virtual_disk alone.
const std::string kVda = "/sys/devices/pci0000:00/0000:00:04.0/virtio2/block/vda";

// The third and seventh numbers of "stat" are sectors read and written, of 512 bytes each. A case
// that does not change them has a disk with no traffic between the readings.
const Files kSdaFiles = {{kSda + "/queue/rotational", "1"},
                         {kSda + "/device/model", "ST1000DM010-2EP1"},
                         {kSda + "/device/vendor", "ATA     "},
                         {kSda + "/stat", "10 0 2000 0 10 0 2000 0 0 0 0"}};
// The model is padded with spaces as the system gives it; the expected summaries have it trimmed.
const Files kNvmeFiles = {{kNvme + "/nvme0n1/queue/rotational", "0"},
                          {kNvme + "/model", "Samsung SSD 980 PRO 1TB                 "},
                          {kNvme + "/nvme0n1/stat", "10 0 2000 0 10 0 2000 0 0 0 0"}};

// Lays one set of files over another: where both name a path, the text in more wins. The base is
// taken by value, so the shared constants stay as they are.
Files Merged(Files base, const Files& more) {
    for (const auto& [path, text] : more) base[path] = text;
    return base;
}

// The hypervisor flag, boost on, a discharging battery and a throttle count
// that rises between the readings.
const Files kEverySign = {
    {"/proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu hypervisor sse2\n"},
    {"/sys/devices/system/cpu/cpufreq/boost", "1"},
    {"/sys/class/power_supply/BAT0/type", "Battery"},
    {"/sys/class/power_supply/BAT0/status", "Discharging"},
    {"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "5"}};
// From 5 to 9 makes four events. The count is compared between the readings, so a high count that
// stays the same gives no note.
const Files kThrottleRises = {
    {"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "9"}};

// One machine, given as differences from the quiet one, with the notes and the disk it must lead
// to. Fields left empty mean no difference, no device and no notes.
struct Case {
    // Other tests look cases up by this name and take the first match, so it has to be unique, and
    // a change here must be made there too.
    const char* name;
    TestKind test;
    Files before;  // over the quiet machine's
    Files after;   // changed between the two readings
    // Path of the link to its target, both as seen from the root of the fixture tree.
    Links links;
    std::optional<dev_t> device;  // of the hard-disk test's folder
    // Compared in order as well as in content, so this also fixes the order in which NotesOf lists
    // its notes.
    std::vector<std::string> keys;
    std::string disk;  // "device > layers > disk, model, rotating|solid|?" when there is one
};

// Puts the whole chain on one line, from the device the folder is on down to the disk: an LVM
// volume on dm-crypt reads "dm-1 > LVM > dm-crypt > nvme0n1, Samsung SSD 980 PRO 1TB, solid".
std::string DiskSummary(const platform::DiskConditions& d) {
    std::string text = d.device + " >";
    for (const std::string& layer : d.layers) text += " " + layer + " >";
    return text + " " + d.disk + ", " + d.model + ", " +
           (!d.rotational   ? "?"
            : *d.rotational ? "rotating"
                            : "solid");
}

// Many cases come in pairs on either side of a rule, such as boost on and off, or a quota of three
// CPUs and one of all four. The steal case has 200 stolen ticks out of 4000, that is 5 percent.
// For boost and turbo the files have opposite senses: "boost" 1 and "no_turbo" 0 both mean on.
const Case kCases[] = {
    {"a quiet machine", TestKind::Cpu, {}, {}, {}, {}, {}, ""},
    {"powersave on some CPUs",
     TestKind::Fpu,
     {{"/sys/devices/system/cpu/online", "0,2-3"},
      {"/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave"},
      {"/sys/devices/system/cpu/cpu2/cpufreq/scaling_governor", "powersave"},
      {"/sys/devices/system/cpu/cpu3/cpufreq/scaling_governor", "schedutil"}},
     {},
     {},
     {},
     {"frequency_governor"},
     ""},
    {"governors do not matter to the disk test",
     TestKind::Hdd,
     {{"/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor", "powersave"}},
     {},
     {},
     {},
     {},
     ""},
    {"boost on",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/cpufreq/boost", "1"}},
     {},
     {},
     {},
     {"frequency_boost"},
     ""},
    {"boost off",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/cpufreq/boost", "0"}},
     {},
     {},
     {},
     {},
     ""},
    {"turbo on",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/intel_pstate/no_turbo", "0"}},
     {},
     {},
     {},
     {"frequency_boost"},
     ""},
    {"turbo off",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/intel_pstate/no_turbo", "1"}},
     {},
     {},
     {},
     {},
     ""},
    {"a discharging battery",
     TestKind::Hdd,
     {{"/sys/class/power_supply/BAT0/type", "Battery"},
      {"/sys/class/power_supply/BAT0/status", "Discharging"}},
     {},
     {},
     {},
     {"on_battery"},
     ""},
    {"a charging battery",
     TestKind::Cpu,
     {{"/sys/class/power_supply/BAT0/type", "Battery"},
      {"/sys/class/power_supply/BAT0/status", "Charging"}},
     {},
     {},
     {},
     {},
     ""},
    {"a throttle count that rises",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "5"}},
     {{"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "9"}},
     {},
     {},
     {"thermal_throttle"},
     ""},
    {"a throttle count that rises by one",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "5"}},
     {{"/sys/devices/system/cpu/cpu1/thermal_throttle/core_throttle_count", "6"}},
     {},
     {},
     {"thermal_throttle"},
     ""},
    {"a throttle count that stays",
     TestKind::Cpu,
     {{"/sys/devices/system/cpu/cpu1/thermal_throttle/package_throttle_count", "5"}},
     {},
     {},
     {},
     {},
     ""},
    {"the hypervisor flag",
     TestKind::Cpu,
     {{"/proc/cpuinfo", "processor\t: 0\nflags\t\t: fpu hypervisor sse2\n"}},
     {},
     {},
     {},
     {"virtual_machine"},
     ""},
    {"a virtual machine's DMI vendor",
     TestKind::Fpu,
     {{"/sys/class/dmi/id/sys_vendor", "QEMU"}},
     {},
     {},
     {},
     {"virtual_machine"},
     ""},
    {"an affinity of one CPU",
     TestKind::Cpu,
     {{"/proc/self/status", "Cpus_allowed_list:\t2"}},
     {},
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"an affinity of two CPUs",
     TestKind::Fpu,
     {{"/proc/self/status", "Cpus_allowed_list:\t0,3"}},
     {},
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"an affinity does not matter to the disk test",
     TestKind::Hdd,
     {{"/proc/self/status", "Cpus_allowed_list:\t2"}},
     {},
     {},
     {},
     {},
     ""},
    {"a quota of one and a half CPUs on the group above",
     TestKind::Cpu,
     {{"/sys/fs/cgroup/user.slice/cpu.max", "150000 100000"},
      {"/sys/fs/cgroup/user.slice/run.scope/cpu.max", "max 100000"}},
     {},
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"a quota of three CPUs",
     TestKind::Fpu,
     {{"/sys/fs/cgroup/user.slice/run.scope/cpu.max", "300000 100000"}},
     {},
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"a quota of all the CPUs, or none",
     TestKind::Cpu,
     {{"/sys/fs/cgroup/user.slice/cpu.max", "400000 100000"},
      {"/sys/fs/cgroup/user.slice/run.scope/cpu.max", "max 100000"}},
     {},
     {},
     {},
     {},
     ""},
    {"a cgroup v1 quota",
     TestKind::Cpu,
     {{"/proc/self/cgroup", "4:memory:/x\n3:cpu,cpuacct:/lab\n0::/"},
      {"/sys/fs/cgroup/cpu/lab/cpu.cfs_quota_us", "200000"},
      {"/sys/fs/cgroup/cpu/lab/cpu.cfs_period_us", "100000"}},
     {},
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"a group outside the namespace",
     TestKind::Cpu,
     {{"/proc/self/cgroup", "0::/../lab"}, {"/sys/fs/cgroup/lab/cpu.max", "100000 100000"}},
     {},
     {},
     {},
     {},
     ""},
    {"other programs busy on one CPU",
     TestKind::Cpu,
     {},
     {{"/proc/stat", "cpu  2400 0 500 10600 0 0 0 0 0 0\ncpu0 1\ncpu1 1\ncpu2 1\ncpu3 1"}},
     {},
     {},
     {"other_load"},
     ""},
    {"other programs busy on CPUs the run may not use",
     TestKind::Cpu,
     kPinnedBefore,
     kBusyElsewhere,
     {},
     {},
     {"fewer_cpus"},
     ""},
    {"other programs busy on a CPU the run may use",
     TestKind::Fpu,
     kPinnedBefore,
     kBusyOnTheRunsCpu,
     {},
     {},
     {"other_load", "fewer_cpus"},
     ""},
    {"steal time",
     TestKind::Cpu,
     {},
     {{"/proc/stat", "cpu  1400 0 500 11400 0 0 0 200 0 0\ncpu0 1\ncpu1 1\ncpu2 1\ncpu3 1"}},
     {},
     {},
     {"steal_time"},
     ""},
    {"a virtio disk",
     TestKind::Hdd,
     {{kVda + "/vda1/partition", "1"},
      {kVda + "/queue/rotational", "1"},
      {kVda + "/stat", "10 0 2000 0 10 0 2000 0 0 0 0"}},
     {},
     {{"/sys/dev/block/254:1", kVda + "/vda1"}},
     makedev(254, 1),
     {"virtual_disk"},
     "vda1 > vda, , rotating"},
    {"a rotating disk under dm-crypt",
     TestKind::Hdd,
     Merged(kSdaFiles,
            {{"/sys/devices/virtual/block/dm-0/dm/uuid", "CRYPT-LUKS2-0123abcd-sda2_crypt"},
             {kSda + "/sda2/partition", "2"}}),
     {},
     {{"/sys/dev/block/253:0", "/sys/devices/virtual/block/dm-0"},
      {"/sys/devices/virtual/block/dm-0/slaves/sda2", kSda + "/sda2"}},
     makedev(253, 0),
     {"rotating_disk", "encrypted_disk"},
     "dm-0 > dm-crypt > sda, ST1000DM010-2EP1, rotating"},
    {"a partition on NVMe",
     TestKind::Hdd,
     Merged(kNvmeFiles, {{kNvme + "/nvme0n1/nvme0n1p1/partition", "1"}}),
     {},
     {{"/sys/dev/block/259:1", kNvme + "/nvme0n1/nvme0n1p1"}, {kNvme + "/nvme0n1/device", kNvme}},
     makedev(259, 1),
     {},
     "nvme0n1p1 > nvme0n1, Samsung SSD 980 PRO 1TB, solid"},
    {"LVM on dm-crypt on NVMe",
     TestKind::Hdd,
     Merged(kNvmeFiles,
            {{"/sys/devices/virtual/block/dm-1/dm/uuid", "LVM-abcdef"},
             {"/sys/devices/virtual/block/dm-0/dm/uuid", "CRYPT-LUKS2-0123-nvme0n1p3_crypt"},
             {kNvme + "/nvme0n1/nvme0n1p3/partition", "3"}}),
     {},
     {{"/sys/dev/block/253:1", "/sys/devices/virtual/block/dm-1"},
      {"/sys/devices/virtual/block/dm-1/slaves/dm-0", "/sys/devices/virtual/block/dm-0"},
      {"/sys/devices/virtual/block/dm-0/slaves/nvme0n1p3", kNvme + "/nvme0n1/nvme0n1p3"},
      {kNvme + "/nvme0n1/device", kNvme}},
     makedev(253, 1),
     {"encrypted_disk", "volume_layer"},
     "dm-1 > LVM > dm-crypt > nvme0n1, Samsung SSD 980 PRO 1TB, solid"},
    {"other I/O on the disk: 200 MiB, 10 MB of them ours",
     TestKind::Hdd,
     Merged(kNvmeFiles, {{kNvme + "/nvme0n1/nvme0n1p1/partition", "1"}}),
     {{kNvme + "/nvme0n1/stat", "10 0 411600 0 10 0 2000 0 0 0 0"},
      {"/proc/self/io", "rchar: 10000000\nwchar: 0\nread_bytes: 0\nwrite_bytes: 0"}},
     {{"/sys/dev/block/259:1", kNvme + "/nvme0n1/nvme0n1p1"}},
     makedev(259, 1),
     {"other_io"},
     "nvme0n1p1 > nvme0n1, , solid"},
    {"a disk the system does not know", TestKind::Hdd, {}, {}, {}, makedev(0, 42), {}, ""},
    // One machine that shows every processor sign at once: which of them a test
    // hears of depends on what it times.
    {"every processor sign, a CPU run",
     TestKind::Cpu,
     kEverySign,
     kThrottleRises,
     {},
     {},
     {"frequency_boost", "thermal_throttle", "on_battery", "virtual_machine"},
     ""},
    {"every processor sign, a 2D run",
     TestKind::Card2D,
     kEverySign,
     kThrottleRises,
     {},
     {},
     {"thermal_throttle", "on_battery"},
     ""},
    {"every processor sign, a hard-disk run",
     TestKind::Hdd,
     kEverySign,
     kThrottleRises,
     {},
     {},
     {"on_battery", "virtual_machine"},
     ""},
};

// The 2D run's reading asks the X server of DISPLAY; the fixture machine has none.
class NoDisplay {
public:
    // Takes DISPLAY out of the environment for as long as the object lives, so the result does not
    // depend on the desktop the tests run on.
    NoDisplay() {
        // Copied into a string before unsetenv, since the pointer from getenv need not stay valid
        // after the variable is removed.
        if (const char* display = std::getenv("DISPLAY")) saved_ = display;
        unsetenv("DISPLAY");
    }
    // Puts the old value back; a variable that was not set before stays unset.
    ~NoDisplay() {
        if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
    }

private:
    // Empty when DISPLAY was not set, which keeps that apart from a variable set to an empty text.
    std::optional<std::string> saved_;
};

// Plays a run on the fixture tree: write the machine as it is before, take the first reading,
// write what has changed, take the second. The two readings go into the same RunConditions, which
// NotesOf and OtherCpus then judge.
RunConditions ReadFixture(const Case& c, const FixtureTree& tree) {
    // Held until the function returns, so it covers both readings.
    const NoDisplay noDisplay;
    for (const auto& [path, target] : c.links) tree.Link(path, target);
    // The case's files replace those of the quiet machine path by path; what the case does not
    // name stays quiet.
    for (const auto& [path, text] : Merged(kQuietBefore, c.before)) tree.File(path, text);
    // The device number comes from the case and not from the real folder, whose device would be
    // that of the machine running the tests. The lambda refers to the case, which outlives this
    // local reader.
    const ConditionsReader reader(tree.Root(), [&c](const std::string&) { return c.device; });
    // A case without a device passes an empty folder, so there is no disk to look for.
    RunConditions conditions = reader.Begin(c.test, c.device ? tree.Root() : "");
    // The quiet machine's ticks move on in every case, even one that changes nothing itself; a
    // case with its own /proc/stat replaces them. Files not written again keep their first text,
    // so their counts do not rise.
    for (const auto& [path, text] : Merged(kQuietAfter, c.after)) tree.File(path, text);
    reader.End(conditions, tree.Root());
    return conditions;
}

TEST(RunNotes, FixtureTreesGiveTheirConditionsAndNotes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that files and links of one machine cannot show up in the
        // next.
        const FixtureTree tree;
        const RunConditions conditions = ReadFixture(c, tree);
        std::vector<std::string> keys;
        // Keys are enough here; the sentences and figures are checked for chosen cases further
        // down.
        for (const RunNote& note : NotesOf(conditions)) keys.push_back(note.key);
        EXPECT_EQ(keys, c.keys);
        // No disk gives an empty summary. That is also the result for device 0:42, which has a
        // number but no link under /sys/dev/block.
        EXPECT_EQ(conditions.disk ? DiskSummary(*conditions.disk) : "", c.disk);
    }
}

// Returns a reference into the table, so a caller that wants to change the case has to copy it
// first.
const Case& CaseNamed(const std::string& name) {
    for (const Case& c : kCases)
        if (c.name == name) return c;
    // A misspelt name ends the test with that name in the message instead of reading some other
    // case.
    throw std::out_of_range(name);
}

// The sentences carry the figures they were drawn from.
TEST(RunNotes, SentencesSayWhatWasSeen) {
    // Figures worked from the cases: a quota of 150000 in a period of 100000 is 1.5 CPUs, counted
    // as 1 usable CPU. On the disk, 411600 - 2000 = 409600 sectors make 209715200 bytes; less the
    // run's own 10000000 that leaves 199715200, which the sentence cuts down to 199 MB.
    const struct {
        const char* caseName;
        // The wording follows the count: a rise from 5 to 9 gives "4 times", one from 5 to 6 "1
        // time". Governors are named once each, and CPU 1, which is offline in that case, is left
        // out.
        std::string text;
        // The values behind the sentence, unrounded: the disk note says 199 MB, but its figure
        // holds the exact bytes.
        std::vector<std::pair<std::string, double>> figures;
    } kTexts[] = {
        {"other programs busy on one CPU",
         "Other programs used 1.0 CPUs during the run; the score is likely low.",
         {{"cpus", 1.0}}},
        {"powersave on some CPUs",
         "CPUs 0,2-3 use the powersave, schedutil frequency governor, which may keep the clock "
         "below its top; scores vary more from run to run.",
         {{"cpus", 3}}},
        {"a throttle count that rises",
         "The processor was slowed down for heat 4 times during the run; the score is likely low.",
         {{"events", 4}}},
        {"a throttle count that rises by one",
         "The processor was slowed down for heat 1 time during the run; the score is likely low.",
         {{"events", 1}}},
        {"an affinity of one CPU",
         "The run may use only CPU 2 of the 4 online CPUs (its CPU affinity): the test's two "
         "workers share it, so the score is likely low.",
         {{"usable_cpus", 1}, {"online_cpus", 4}}},
        {"an affinity of two CPUs",
         "The run may use only 2 of the 4 online CPUs (its CPU affinity: 0,3).",
         {{"usable_cpus", 2}, {"online_cpus", 4}}},
        {"a quota of one and a half CPUs on the group above",
         "The control group's CPU quota gives the run 1.5 CPUs' worth of time of the 4 online "
         "CPUs: the test's two workers share it, so the score is likely low.",
         {{"usable_cpus", 1}, {"online_cpus", 4}, {"quota_cpus", 1.5}}},
        {"a cgroup v1 quota",
         "The control group's CPU quota gives the run 2.0 CPUs' worth of time of the 4 online "
         "CPUs.",
         {{"usable_cpus", 2}, {"online_cpus", 4}, {"quota_cpus", 2}}},
        {"a virtual machine's DMI vendor",
         "This is a virtual machine (QEMU): the host and its other guests can change the score.",
         {}},
        {"other I/O on the disk: 200 MiB, 10 MB of them ours",
         "Other programs moved 199 MB on nvme0n1 during the run; the score is likely low.",
         {{"bytes", 209715200.0 - 10000000}}},
    };
    for (const auto& expected : kTexts) {
        SCOPED_TRACE(expected.caseName);
        const FixtureTree tree;
        const std::vector<RunNote> notes = NotesOf(ReadFixture(CaseNamed(expected.caseName), tree));
        // The cases chosen have a single note each. The check is fatal because the first note is
        // read next.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].text, expected.text);
        EXPECT_EQ(notes[0].figures, expected.figures);
    }
}

// With an affinity the load is of the run's CPUs; the 2D test's X server may
// draw on any CPU, so there it stays the whole machine's.
TEST(RunNotes, OtherLoadIsOfTheCpusTheRunMayUse) {
    // Each CPU has 1000 ticks between the readings and the run uses 400. Busy elsewhere: CPUs 2
    // and 3 are busy for 200 each, all of it the run's, so 0.0; over the whole machine it is 2400
    // - 400 = 2000 ticks, or 2.0 CPUs. Busy on the run's CPU: 700 + 200 - 400 = 500 ticks, or 0.5.
    const struct {
        const char* caseName;
        TestKind test;
        double cpus;
    } kLoads[] = {
        {"other programs busy on CPUs the run may not use", TestKind::Cpu, 0.0},
        {"other programs busy on CPUs the run may not use", TestKind::Card2D, 2.0},
        {"other programs busy on a CPU the run may use", TestKind::Fpu, 0.5},
        {"other programs busy on one CPU", TestKind::Cpu, 1.0},
    };
    for (const auto& expected : kLoads) {
        SCOPED_TRACE(std::string(expected.caseName) + ", " + TestName(expected.test));
        // A copy, because the same machine is read for different kinds of test and the table is
        // constant.
        Case c = CaseNamed(expected.caseName);
        c.test = expected.test;
        const FixtureTree tree;
        EXPECT_DOUBLE_EQ(OtherCpus(ReadFixture(c, tree)), expected.cpus);
    }
}

// Fills in the conditions by hand instead of reading a tree, as just the free space and the
// written bytes matter here.
TEST(RunNotes, APartitionFilledByTheWritePhaseIsNoted) {
    RunConditions conditions;
    conditions.test = TestKind::Hdd;
    // An empty description is enough to say that there is a disk; without further data it adds no
    // note of its own, as the second round shows.
    conditions.disk = platform::DiskConditions{};
    conditions.diskBefore.freeBytes = 500000000;
    // Not zero, so that the test would notice if the total were taken instead of the difference
    // between the two readings.
    conditions.diskBefore.ownWrittenBytes = 1000;
    // Of 500000000 free bytes the first round writes 499000000 and leaves 1000000, which counts as
    // full; the second writes 100000000 and leaves 400000000, which does not.
    for (const auto& [written, noted] : {std::pair{499000000ull, true}, {100000000ull, false}}) {
        conditions.diskAfter.ownWrittenBytes = 1000 + written;
        const std::vector<RunNote> notes = NotesOf(conditions);
        // Fatal, since the key of the first note is read when one is expected.
        ASSERT_EQ(notes.size(), noted ? 1u : 0u) << written;
        if (noted) {
            EXPECT_EQ(notes[0].key, "partition_full");
        }
    }
}

// Shows the same outcome three times with one thing changed each time: without notes, with two
// notes, and as a run that was not measured.
TEST(RunNotes, TheCompletionParagraphFollowsTheMessage) {
    RecordingView view;
    RunOutcome outcome;
    outcome.measured = true;
    outcome.completion = "CPU test completed successfully.";
    view.ShowOutcome(outcome);
    // The notes form one paragraph after a blank line, a line for each, in the order given. Their
    // keys do not appear in the box.
    outcome.notes = {{"a", "One.", {}}, {"b", "Two.", {}}};
    view.ShowOutcome(outcome);
    // The message and the notes are still set, yet no box may come of them: the list below has two
    // entries for three calls.
    outcome.measured = false;
    view.ShowOutcome(outcome);
    EXPECT_EQ(view.boxes,
              (std::vector<std::string>{"i CPU test completed successfully.",
                                        "i CPU test completed successfully.\n\nOne.\nTwo."}));
}

}  // namespace
