// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/description_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "bench/run_state.h"
#include "bench/system_description.h"
#include "benchmark_page/benchmark_page.h"
#include "support/recording_view.h"

namespace {

using platform::kPlatformNt;
using platform::kPlatformWindows9x;

// Checks the lines that describe the processor, the display, the partition and the settings.
// FakeSystem answers from public fields that a test changes beforehand, and it counts how often
// the processor key and the display device's name are asked for. Its defaults are an NT system of
// version 5 with readable values, so a test sets only what differs. Other tests read processor
// fixtures or the real machine and its home directory.
class FakeSystem : public SystemInfoSource {
public:
    platform::VersionAnswer Version() const override { return version; }
    std::optional<platform::ProcessorKey> OpenProcessorKey() const override {
        ++processorAsks;
        return processor;
    }
    // A number missing from the map is a key that does not open. A number present without a name
    // is a key that opens but cannot be read, and the two give different lines.
    std::optional<DisplayClassKey> OpenDisplayClassKey(const std::string& number) const override {
        const auto it = displayKeys.find(number);
        if (it == displayKeys.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> DisplayDeviceName() const override {
        ++displayAsks;
        return deviceName;
    }

    platform::VersionAnswer version{kPlatformNt, 5};
    std::optional<platform::ProcessorKey> processor =
        platform::ProcessorKey{"Test CPU", 800, "x86_64 Family 6 Model 85 Stepping 7"};
    std::map<std::string, DisplayClassKey> displayKeys{{"0001", {"Key 0001 adapter"}}};
    std::optional<std::string> deviceName = "Test adapter";
    // Mutable, because the methods that count are const in the interface.
    mutable int processorAsks = 0;
    mutable int displayAsks = 0;
};

// A run of one test reads its own device's line alone: the display adapter's
// name, which may take a connection to the X server, for the 2D test only.
TEST(DescriptionLines, ARunOfOneTestReadsItsOwnDeviceOnly) {
    for (const KindDescriptor& test : KindDescriptors()) {
        SCOPED_TRACE(TestName(test.kind));
        // A new object for each kind, so the counts start at 0 and an exact 1 also rules out a
        // second question.
        const FakeSystem system;
        const SystemDescription description = DescribeSystem(system, LinesOf(test.kind));
        EXPECT_EQ(system.processorAsks, test.processorTest ? 1 : 0);
        EXPECT_EQ(system.displayAsks, test.drawsInWindow ? 1 : 0);
        EXPECT_EQ(description.processorLine.has_value(), test.processorTest);
        EXPECT_EQ(description.displayLine.has_value(), test.drawsInWindow);
    }
}

// One version and the lines the page must then show. An empty list means that no line is added at
// all.
struct BranchCase {
    std::uint32_t platformId;
    std::uint32_t major;
    bool processorKeyOpens;
    std::vector<std::string> processorLines;  // of the CPU list and of the FPU list alike
    std::vector<std::string> displayLines;
};

class DescriptionBranches : public testing::TestWithParam<BranchCase> {};

// The page's start-up over the description: the CPU and FPU lists hold the
// same line or none, the HDD and settings lists their lines in every case.
TEST_P(DescriptionBranches, ChooseTheFormsByTheVersion) {
    const BranchCase& c = GetParam();
    FakeSystem system;
    system.version = {c.platformId, c.major};
    // Takes the whole key away, which drops the line. An open key with empty values would show
    // "unknown" instead.
    if (!c.processorKeyOpens) system.processor.reset();
    g_secondsPerBenchmark = 30;
    RecordingView view;
    BenchmarkPageLogic::Services services;
    services.describeSystem = [&system] { return DescribeSystem(system); };
    // The page logic is a temporary that is gone after this statement, so the references to the
    // view and the fake system do not outlive them.
    BenchmarkPageLogic(view, services).InitDialog();

    EXPECT_EQ(view.Lines(PageList::Cpu), c.processorLines);
    EXPECT_EQ(view.Lines(PageList::Fpu), c.processorLines);
    EXPECT_EQ(view.Lines(PageList::Card2D), c.displayLines);
    // The size depends on the machine, so the expected text is computed by the same function. The
    // letter is C because InitDialog sets it.
    EXPECT_EQ(view.Lines(PageList::Hdd), std::vector<std::string>{PartitionLine('C')});
    EXPECT_EQ(view.Lines(PageList::Settings),
              (std::vector<std::string>{"30 seconds per benchmark.",
                                        "HDD tests will run on partition C: ."}));
}

// NT shows lines at versions 4 and 10 but none at 3, and takes the display name from the device.
// The 9x family shows the processor's identifier and the name in the display class key. Platform
// ids 0 and 3 give no lines. A closed processor key leaves the display line in place.
INSTANTIATE_TEST_SUITE_P(
    Versions, DescriptionBranches,
    testing::Values(
        BranchCase{kPlatformNt, 4, true, {"[ Test CPU, 800 MHz ]"}, {"[ Test adapter ]"}},
        BranchCase{kPlatformNt, 10, false, {}, {"[ Test adapter ]"}},
        BranchCase{kPlatformNt, 3, true, {}, {}},
        BranchCase{kPlatformWindows9x,
                   4,
                   true,
                   {"[ x86_64 Family 6 Model 85 Stepping 7 ]"},
                   {"[ Key 0001 adapter ]"}},
        BranchCase{kPlatformWindows9x, 4, false, {}, {"[ Key 0001 adapter ]"}},
        BranchCase{0, 5, true, {}, {}}, BranchCase{3, 5, true, {}, {}}));

TEST(SystemDescription, UnreadableValuesOfOpenKeysShowUnknown) {
    FakeSystem system;
    // The key opens but none of its values is set, so both the name and the speed fall back to
    // "unknown".
    system.processor = platform::ProcessorKey{};
    system.deviceName.reset();
    EXPECT_EQ(DescribeSystem(system).processorLine, "[ unknown, unknown MHz ]");
    EXPECT_EQ(DescribeSystem(system).displayLine, "[ unknown ]");

    system.version = {kPlatformWindows9x, 4};
    system.displayKeys = {{"0000", {std::nullopt}}};
    EXPECT_EQ(DescribeSystem(system).processorLine, "[ unknown ]");
    EXPECT_EQ(DescribeSystem(system).displayLine, "[ unknown ]");
}

TEST(SystemDescription, NinetyFiveFamilyTakesTheFirstDisplayKeyOf0002_0001_0000) {
    // Key 0002 wins over 0001, and 0001 over 0000, although the map holds them in rising order. A
    // machine with key 0003 alone gets no display line.
    const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases = {
        {{"0000", "0002"}, "[ Key 0002 adapter ]"},
        {{"0000", "0001", "0002"}, "[ Key 0002 adapter ]"},
        {{"0000", "0001"}, "[ Key 0001 adapter ]"},
        {{"0000"}, "[ Key 0000 adapter ]"},
        {{"0003"}, std::nullopt},
        {{}, std::nullopt}};
    for (const auto& [present, line] : cases) {
        FakeSystem system;
        system.version = {kPlatformWindows9x, 4};
        system.displayKeys.clear();
        for (const std::string& number : present)
            system.displayKeys[number] = {"Key " + number + " adapter"};
        EXPECT_EQ(DescribeSystem(system).displayLine, line) << present.size() << " keys";
    }
}

TEST(SystemDescription, ProcessorLineFromCpuinfoKeepsTheNamesLeadingBlanks) {
    // The fixtures cover a name with leading blanks, a speed of 3800 MHz, a processor without a
    // name, and no processor information, which gives no line at all.
    const std::string fixtures = std::string(KELVO_FIXTURES) + "/cpu/";
    EXPECT_EQ(DescribeSystem(ThisSystemInfo(fixtures + "x86_blanks")).processorLine,
              "[       Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz, 2094 MHz ]");
    EXPECT_EQ(DescribeSystem(ThisSystemInfo(fixtures + "x86_cpufreq")).processorLine,
              "[ AMD Ryzen 7 5800X 8-Core Processor, 3800 MHz ]");
    EXPECT_EQ(DescribeSystem(ThisSystemInfo(fixtures + "arm")).processorLine,
              "[ unknown, 1800 MHz ]");
    EXPECT_EQ(DescribeSystem(ThisSystemInfo(fixtures + "none")).processorLine, std::nullopt);
}

TEST(SystemDescription, ThisSystemAlwaysHasADisplayLine) {
    const SystemDescription description = DescribeThisSystem();
    // An assertion, since the checks below dereference the optional.
    ASSERT_TRUE(description.displayLine);
    // The limit of 36 characters includes the brackets; the rfind from position 0 tests for a
    // prefix.
    EXPECT_LE(description.displayLine->size(), 36u);
    EXPECT_EQ(description.displayLine->rfind("[ ", 0), 0u);
    EXPECT_TRUE(description.processorLine);
}

TEST(PartitionLine, IsTheSizeInWholeMebibytes) {
    // Bytes are divided by 1048576 and the fraction is dropped: 1000000000 gives 953.67, shown as
    // 953, and one byte less than a mebibyte shows 0.
    EXPECT_EQ(PartitionLineOfSize(1000000000), "[ 953 MB Partition ]");
    EXPECT_EQ(PartitionLineOfSize(0), "[ 0 MB Partition ]");
    EXPECT_EQ(PartitionLineOfSize((1u << 20) - 1), "[ 0 MB Partition ]");
    EXPECT_EQ(PartitionLineOfSize(4000787030016), "[ 3815447 MB Partition ]");
}

TEST(PartitionLine, UnknownOrUnreachableDrivesShowZero) {
    EXPECT_EQ(PartitionLine('A'), "[ 0 MB Partition ]");
    EXPECT_NE(PartitionLine('C'), "[ 0 MB Partition ]");
    const char* const home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string homeBefore = home ? home : "";
    setenv("HOME", "/nonexistent/kelvo-home", 1);
    // Drive C follows HOME: a directory that does not exist gives size 0, while the check above
    // needs a home directory that can be reached.
    EXPECT_EQ(PartitionLine('C'), "[ 0 MB Partition ]");
    setenv("HOME", homeBefore.c_str(), 1);
}

TEST(SettingsLines, ShowTheRunLengthAndThePartition) {
    EXPECT_EQ(SettingsLines(30, 'C'),
              (std::array<std::string, 2>{"30 seconds per benchmark.",
                                          "HDD tests will run on partition C: ."}));
    // Element 0 is the run length, shown here at its maximum, and element 1 the partition, which
    // does not change with the length.
    EXPECT_EQ(SettingsLines(65535, 'Z')[0], "65535 seconds per benchmark.");
    EXPECT_EQ(SettingsLines(0, 'D')[1], "HDD tests will run on partition D: .");
}

}  // namespace
