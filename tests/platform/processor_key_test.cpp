// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/processor_key.h"

#include <gtest/gtest.h>

#include "platform/display/display_adapter.h"
#include "platform/system/system_version.h"

namespace {

// Compares the processor details read from fixture trees with expected values, then checks the
// reported system version and the names of display adapters. Each KeyCase names a tree and an
// architecture, which the parameterised test turns into a path under the fixtures' cpu folder and
// a call to ReadProcessorKey. The checks that look at the running machine assert only loose
// properties, since its hardware is not known beforehand.
struct KeyCase {
    const char* tree;
    const char* architecture;
    std::optional<std::string> name;
    std::optional<std::uint32_t> mhz;
    // Starts with the architecture passed in: the arm tree gives "aarch64 Family 8 Model 0xd08
    // Stepping 3" for "aarch64", but no identifier for an empty architecture.
    std::optional<std::string> identifier;
};

class ProcessorKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ProcessorKeyTest, ValuesComeFromTheFirstProcessor) {
    const KeyCase& c = GetParam();
    const auto key =
        platform::ReadProcessorKey(std::string(KELVO_FIXTURES) + "/cpu/" + c.tree, c.architecture);
    // Stops here when there is no key, because the lines below dereference it.
    ASSERT_TRUE(key);
    // Both sides are optionals, so a missing name matches only nullopt and not an empty string.
    EXPECT_EQ(key->processorNameString, c.name);
    EXPECT_EQ(key->mhz, c.mhz);
    EXPECT_EQ(key->identifier, c.identifier);
}

// The clock is cpufreq's base frequency, else its maximum, else cpuinfo's
// current clock; a value the system does not give stays missing.
INSTANTIATE_TEST_SUITE_P(Trees, ProcessorKeyTest,
                         testing::Values(KeyCase{"x86_blanks", "x86_64",
                                                 "      Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz",
                                                 2094, "x86_64 Family 6 Model 85 Stepping 7"},
                                         KeyCase{"x86_cpufreq", "x86_64",
                                                 "AMD Ryzen 7 5800X 8-Core Processor", 3800,
                                                 "x86_64 Family 25 Model 33 Stepping 0"},
                                         KeyCase{"arm", "aarch64", std::nullopt, 1800,
                                                 "aarch64 Family 8 Model 0xd08 Stepping 3"},
                                         KeyCase{"arm", "", std::nullopt, 1800, std::nullopt}));

TEST(ProcessorKey, DoesNotOpenWithoutCpuinfo) {
    EXPECT_FALSE(platform::ReadProcessorKey(std::string(KELVO_FIXTURES) + "/cpu/none"));
}

TEST(ProcessorKey, ThisMachinesKeyOpens) {
    const auto key = platform::ReadProcessorKey();
    ASSERT_TRUE(key);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // identifier begins with the architecture. A machine without an identifier falls back to the
    // architecture itself and passes.
    EXPECT_EQ(key->identifier.value_or(platform::MachineArchitecture())
                  .rfind(platform::MachineArchitecture(), 0),
              0u);
}

TEST(SystemVersion, AnswersTheNtFamilyOfVersionFourOrLater) {
    const platform::VersionAnswer version = platform::QueryVersion();
    EXPECT_EQ(version.platformId, platform::kPlatformNt);
    EXPECT_GE(version.majorVersion, 4u);
}

TEST(DisplayAdapter, NamesAreCutTo32BytesOnACharacterBoundary) {
    // This name is 31 bytes long and stays whole; the next has 34 and loses its last two, "0]".
    EXPECT_EQ(platform::CutDisplayName("TU106 [GeForce RTX 2060 Rev. A]"),
              "TU106 [GeForce RTX 2060 Rev. A]");
    EXPECT_EQ(platform::CutDisplayName("CometLake-S GT2 [UHD Graphics 630]"),
              "CometLake-S GT2 [UHD Graphics 63");
    // "é" takes bytes 31 and 32: the whole character goes.
    EXPECT_EQ(platform::CutDisplayName(std::string(31, 'x') + "\xC3\xA9" + "z"),
              std::string(31, 'x'));
    // A machine without a display adapter name counts as an empty one, so the check holds there
    // too.
    EXPECT_LE(platform::DisplayAdapterName().value_or("").size(), platform::kDisplayNameCapacity);
}

TEST(DisplayAdapter, PciNameIsTheFirstDisplayControllersDevice) {
    // A host bridge, then two display controllers.
    EXPECT_EQ(platform::PciDisplayControllerName(std::string(KELVO_FIXTURES) + "/pci"),
              "CoffeeLake-S GT2 [UHD Graphics 630]");
    EXPECT_FALSE(platform::PciDisplayControllerName(std::string(KELVO_FIXTURES) + "/none"));
}

}  // namespace
