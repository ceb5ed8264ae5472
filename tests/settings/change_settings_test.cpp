// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/change_settings.h"

#include <gtest/gtest.h>

#include "bench/description_lines.h"
#include "bench/run_state.h"
#include "settings/partition_choices.h"
#include "support/recording_view.h"

namespace {

// Tests what closing the settings dialog does to the run settings and the page's lists, and how
// partitions are offered and found. ApplySettingsOutcome works on global settings and on a view,
// so the fixture sets both to known values before each test, and the recorded log then shows the
// calls in order. The partition tests need no fixture, as they only pass lists in and compare the
// results.
class ChangeSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        g_secondsPerBenchmark = 45;
        g_hddPartition = 'C';
        g_hddRuns = 2;
        // Gives the HDD list old results, so that a test can tell whether it was kept or started
        // afresh.
        for (const char* line : {"[ 1 MB Partition ]", "Result: 10", "Result: 20"})
            view.AppendListLine(PageList::Hdd, line);
        for (const std::string& line : SettingsLines(45, 'C'))
            view.AppendListLine(PageList::Settings, line);
        // Drops the entries made by this setup but keeps the list contents, so the log starts with
        // the call under test.
        view.log.clear();
    }

    RecordingView view;
};

TEST_F(ChangeSettingsTest, CancelRebuildsTheSameSettingsLinesAndChangesNothingElse) {
    // An empty optional stands for Cancel.
    ApplySettingsOutcome(std::nullopt, view);
    EXPECT_EQ(g_secondsPerBenchmark, 45);
    EXPECT_EQ(g_hddPartition, 'C');
    EXPECT_EQ(g_hddRuns, 2);
    EXPECT_EQ(view.Lines(PageList::Hdd).size(), 3u);
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "clear Settings", "append Settings 45 seconds per benchmark.",
                            "append Settings HDD tests will run on partition C: ."}));
}

TEST_F(ChangeSettingsTest, OkStartsTheHddListAfreshWithTheNewPartition) {
    // The drive letter is taken from the front of the chosen entry.
    ApplySettingsOutcome(SettingsChoice{10, "Z: \"/nowhere\" [ext4]"}, view);
    EXPECT_EQ(g_secondsPerBenchmark, 10);
    EXPECT_EQ(g_hddPartition, 'Z');
    EXPECT_EQ(g_hddRuns, 0);
    EXPECT_EQ(view.log, (std::vector<std::string>{
                            "clear Hdd", "append Hdd [ 0 MB Partition ]", "clear Settings",
                            "append Settings 10 seconds per benchmark.",
                            "append Settings HDD tests will run on partition Z: ."}));
}

TEST_F(ChangeSettingsTest, OkStoresTheRunLengthWithinSixteenBitsAndKeepsAnUnchosenLetter) {
    const struct {
        std::uint32_t typed;
        // Values above 65535 are clamped, not wrapped: 70000 cut to sixteen bits would become
        // 4464. Zero is stored as it is.
        std::uint16_t stored;
    } cases[] = {{0, 0}, {3600, 3600}, {65535, 65535}, {70000, 65535}, {4294967295u, 65535}};
    for (const auto& c : cases) {
        g_hddPartition = 'D';
        // An empty partition text means none was chosen, so the letter D set above must survive,
        // while the HDD list is still restarted for it.
        ApplySettingsOutcome(SettingsChoice{c.typed, ""}, view);
        EXPECT_EQ(g_secondsPerBenchmark, c.stored) << c.typed;
        EXPECT_EQ(g_hddPartition, 'D');
        EXPECT_EQ(view.Lines(PageList::Settings)[0],
                  std::to_string(c.stored) + " seconds per benchmark.");
        EXPECT_EQ(view.Lines(PageList::Hdd), std::vector<std::string>{PartitionLine('D')});
    }
}

// The overlay drive is left out, and so is "EXT4", since file system names are matched with regard
// to case here. E comes before D in the input but after it in the result.
TEST(PartitionChoices, OfferOnlyDiskFileSystemsInLetterOrder) {
    const std::vector<platform::Drive> drives = {{'C', "/home/ann", "overlay"},
                                                 {'E', "/media/ann/USB STICK", "vfat"},
                                                 {'D', "/", "ext4"},
                                                 {'F', "/data", "EXT4"}};
    EXPECT_EQ(PartitionEntries(drives),
              (std::vector<std::string>{"D: \"/\" [ext4]", "E: \"/media/ann/USB STICK\" [vfat]"}));
}

TEST(PartitionChoices, FindTheFirstEntryBeginningWithTheTextInAnyCase) {
    const std::vector<std::string> entries = {"C: \"/home/ann\" [ext4]", "D: \"/\" [ext4]", "d2"};
    EXPECT_EQ(FindEntryBeginning(entries, "C"), 0);
    EXPECT_EQ(FindEntryBeginning(entries, "c"), 0);
    // Both "D: ..." and "d2" begin with the letter in some case; the earlier one, at index 1,
    // wins.
    EXPECT_EQ(FindEntryBeginning(entries, "d"), 1);
    EXPECT_EQ(FindEntryBeginning(entries, "D: \"/\" [EXT4]"), 1);
    // -1 means no match, which an empty list gives as well.
    EXPECT_EQ(FindEntryBeginning(entries, "E"), -1);
    EXPECT_EQ(FindEntryBeginning({}, "C"), -1);
}

}  // namespace
