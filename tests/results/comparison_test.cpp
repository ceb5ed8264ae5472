// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/comparison.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "results/score_files.h"
#include "score_folder.h"

namespace {

using Records = std::vector<std::pair<std::string, std::uint32_t>>;

// Checks how a score is placed among the records of a database and how the bars are scaled from
// that. Each ComparisonCase is written out as a database and, if it has a current score, a
// current-score file. CompareWithDatabase reads them back, and its result goes on to BarLengthsOf
// with the loaded score. The expected values thus cover the whole way from file text to bar
// lengths.
struct Expected {
    // The count takes in records that are equal or out of range too. Zero for above or below means
    // that no record qualified.
    std::uint32_t count, above, thisScore, below;
    // A neighbour's description comes back with one space added, so "Fast" is "Fast "; without a
    // neighbour the text is a single space. When no current score was read, the text above is
    // empty instead.
    std::string aboveText, belowText;
    // In the order range, above, this, below, loaded. Scores are divided as integers, by 10 for
    // Cpu and Fpu and by 1000 for Card2D, so 80999 gives 80 and 1999 gives 1. The range is the
    // longest of the bars.
    BarLengths bars;
};

struct ComparisonCase {
    const char* name;
    TestKind kind;
    std::optional<std::uint32_t> current;  // no current-score file when empty
    Records records;
    // Zero leaves the loaded bar empty. A score above the others stretches the range: 2400 raises
    // it from 120 to 240.
    std::uint32_t loaded;
    Expected expected;
};

const Records kExample = {{"Slow", 500}, {"Same A", 800}, {"Same B", 800}, {"Fast", 1200}};

// Above is the lowest score greater than this one and under 1000000; below is the highest score
// smaller than this one and over zero. Among equal scores the first in the file is taken.
const ComparisonCase kCases[] = {
    {"ExampleOfFourRecords",
     TestKind::Cpu,
     800,
     kExample,
     0,
     {4, 1200, 800, 500, "Fast ", "Slow ", {120, 120, 80, 50, 0}}},
    {"LoadedScoreAboveAllSetsTheScale",
     TestKind::Cpu,
     800,
     kExample,
     2400,
     {4, 1200, 800, 500, "Fast ", "Slow ", {240, 120, 80, 50, 240}}},
    {"ThisAboveEveryRecord",
     TestKind::Cpu,
     5000,
     kExample,
     0,
     {4, 0, 5000, 1200, " ", "Fast ", {500, 0, 500, 120, 0}}},
    {"ThisBelowEveryRecord",
     TestKind::Fpu,
     100,
     kExample,
     0,
     {4, 500, 100, 0, "Slow ", " ", {50, 50, 10, 0, 0}}},
    {"EqualScoresFirstInFileWins",
     TestKind::Cpu,
     800,
     {{"Up A", 900}, {"Down A", 700}, {"Up B", 900}, {"Down B", 700}},
     0,
     {4, 900, 800, 700, "Up A ", "Down A ", {90, 90, 80, 70, 0}}},
    {"OnlyEqualScoresAreCountedNotShown",
     TestKind::Cpu,
     800,
     {{"A", 800}, {"B", 800}},
     0,
     {2, 0, 800, 0, " ", " ", {80, 0, 80, 0, 0}}},
    {"RecordsAtOrAboveTheCeilingNeverAbove",
     TestKind::Cpu,
     800,
     {{"Ceiling", 1000000}, {"Beyond", 4000000000u}},
     0,
     {2, 0, 800, 0, " ", " ", {80, 0, 80, 0, 0}}},
    {"JustBelowTheCeilingIsAbove",
     TestKind::Cpu,
     800,
     {{"Top", 999999}},
     0,
     {1, 999999, 800, 0, "Top ", " ", {99999, 99999, 80, 0, 0}}},
    {"ScoreZeroNeverBelow",
     TestKind::Cpu,
     800,
     {{"Broken", 0}, {"Unparsed", 0}},
     0,
     {2, 0, 800, 0, " ", " ", {80, 0, 80, 0, 0}}},
    {"CardDivisor",
     TestKind::Card2D,
     52000,
     {{"Card A", 80999}, {"Card B", 1999}},
     0,
     {2, 80999, 52000, 1999, "Card A ", "Card B ", {80, 80, 52, 1, 0}}},
    {"ScoresBelowTheDivisorGiveARangeOfZero",
     TestKind::Hdd,
     99,
     {{"Tiny", 50}},
     0,
     {1, 0, 99, 50, " ", "Tiny ", {0, 0, 0, 0, 0}}},
    {"NoCurrentScoreFileReadsNoDatabase",
     TestKind::Cpu,
     std::nullopt,
     kExample,
     300,
     {0, 0, 0, 0, "", " ", {30, 0, 0, 0, 30}}},
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base.
class CompareWithDatabaseTest : public ScoreFolderTest,
                                public testing::WithParamInterface<ComparisonCase> {};

TEST_P(CompareWithDatabaseTest, ChoosesNeighboursAndScale) {
    const ComparisonCase& c = GetParam();
    const Category& category = CategoryOf(c.kind);
    // Without this file the database must stay unread: that case has four records on disk and
    // still expects a count of 0.
    if (c.current) WriteCurrentScore(category, *c.current, "This machine", {1, 2, 3});
    std::string database = "Reference scores";
    // Every record starts with its own line break, so the file ends without one. The count lines
    // are the same throughout, as no check here depends on them.
    for (const auto& [description, score] : c.records)
        database += "\r\n" + description + "\r\n" + std::to_string(score) + "\r\n1\r\n2" +
                    (category.countLines == 3 ? "\r\n3" : "");
    Put(category.databaseFile, database);

    const Comparison got = CompareWithDatabase(category, c.loaded);
    const Expected& want = c.expected;
    EXPECT_EQ(got.thisScoreRead, c.current.has_value());
    EXPECT_EQ(got.deviceCount, want.count);
    EXPECT_EQ(got.aboveScore, want.above);
    EXPECT_EQ(got.thisScore, want.thisScore);
    EXPECT_EQ(got.belowScore, want.below);
    EXPECT_EQ(got.aboveText, want.aboveText);
    EXPECT_EQ(got.belowText, want.belowText);

    // Works from the comparison just checked, so a wrong neighbour above usually shows up as a
    // wrong bar as well.
    const BarLengths bars = BarLengthsOf(got, category, c.loaded);
    EXPECT_EQ(bars.range, want.bars.range);
    EXPECT_EQ(bars.above, want.bars.above);
    EXPECT_EQ(bars.thisBar, want.bars.thisBar);
    EXPECT_EQ(bars.below, want.bars.below);
    EXPECT_EQ(bars.loaded, want.bars.loaded);
}

INSTANTIATE_TEST_SUITE_P(Databases, CompareWithDatabaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreFolderTest, AMissingDatabaseCountsNoDevices) {
    const Category& cpu = CategoryOf(TestKind::Cpu);
    WriteCurrentScore(cpu, 800, "This machine", {1, 2});
    const Comparison got = CompareWithDatabase(cpu, 0);
    EXPECT_EQ(got.deviceCount, 0u);
    EXPECT_EQ(got.aboveText, " ");
    EXPECT_EQ(got.belowText, " ");
    // With no records this score alone sets the maximum. It is kept undivided here, as 800 and not
    // 80.
    EXPECT_EQ(got.maximum, 800u);
}

}  // namespace
