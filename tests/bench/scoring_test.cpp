// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scoring.h"

#include <gtest/gtest.h>

namespace {

// Checks the scoring arithmetic of the benchmark on worked values. A ScoreCase carries a test
// kind, its counts and the expected results, and the parameterised test takes one row through the
// score, the printed line, the file order and back from that order to the score. A second test
// does the same for the unrounded score, which comes from cycle counts and times. The rows share
// no state, so their order does not matter.
struct ScoreCase {
    TestKind kind;
    // Element 0 is zero in the rows, and a row with two rates leaves element 3 zero too. Hdd holds
    // bytes written at 1 and bytes read at 2, the reverse of its file order.
    std::uint32_t c[4];
    std::uint32_t score;
    const char* line;
    std::vector<std::uint32_t> fileOrder;
};

class Scoring : public testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, WeightedRatesGiveTheScoreTheLineAndTheFileOrder) {
    const ScoreCase& s = GetParam();
    EXPECT_EQ(ScoreOf(s.kind, s.c), s.score);
    EXPECT_EQ(ResultLine(s.kind, s.score, s.c), s.line);
    EXPECT_EQ(CountsInFileOrder(s.kind, s.c), s.fileOrder);
    // A results file's score is checked from its rates in file order: the same formula.
    EXPECT_EQ(ScoreOfRates(s.kind, s.fileOrder), s.score);
}

// Cpu weighs its rates 2 to 1: (2 * 300 + 30) / 3 = 210. Fpu weighs them 3 to 1: (3 * 1000 + 400)
// / 4 = 850. Hdd takes two parts written and three parts read, in KB: (2 * 10240 + 3 * 20480) / 5
// = 16384. The larger Hdd row comes to 2539062.5, and the fraction is dropped.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, Scoring,
    testing::Values(ScoreCase{TestKind::Cpu,
                              {0, 300, 30},
                              210,
                              "Result: 210 (300 matrix mult, 30 list sort).",
                              {300, 30}},
                    ScoreCase{TestKind::Fpu,
                              {0, 1000, 400},
                              850,
                              "Result: 850 (1000 matrix mult, 400 list sort).",
                              {1000, 400}},
                    ScoreCase{TestKind::Card2D,
                              {0, 10000, 500, 50},
                              37272,
                              "Result: 37272 (10000 chars/s, 500 ellipses/s, 50 FPS with BitBlt).",
                              {10000, 500, 50}},
                    ScoreCase{TestKind::Hdd,
                              {0, 10485760, 20971520},
                              16384,
                              "Result: 16384 (20480 KB/s read, 10240 KB/s  write).",
                              {20971520, 10485760}},
                    // The weighted sum passes 2^32 and still gives the exact quotient.
                    ScoreCase{TestKind::Hdd,
                              {0, 2000000000, 3000000000u},
                              2539062,
                              "Result: 2539062 (2929687 KB/s read, 1953125 KB/s  write).",
                              {3000000000u, 2000000000}},
                    ScoreCase{TestKind::Cpu,
                              {0, 4294967295u, 4294967295u},
                              4294967295u,
                              "Result: 4294967295 (4294967295 matrix mult, 4294967295 list sort).",
                              {4294967295u, 4294967295u}}));

// The kind's weights over completed cycles per minute of the time they took;
// a worker that completed nothing (or took no time) rates 0.
TEST(PreciseScore, WeighsTheRatesOfCompletedCyclesAsTheScoreDoes) {
    const struct {
        TestKind kind;
        // Cycles and the nanoseconds they took: {19, 4750000000} is 19 * 60 / 4.75 = 240 per
        // minute.
        CycleSpan spans[3];
        std::optional<double> score;
    } cases[] = {
        // 101 cycles in 5 s: 1212 per minute, where whole cycles per tenth give 1212 too.
        {TestKind::Cpu, {{}, {101, 5000000000}, {50, 5000000000}}, (2 * 1212.0 + 600) / 3},
        {TestKind::Fpu, {{}, {19, 5000000000}, {1000, 4000000000}}, (3 * 228.0 + 15000) / 4},
        {TestKind::Fpu, {{}, {19, 4750000000}, {0, 0}}, 3 * 240.0 / 4},
        {TestKind::Card2D, {{}, {19, 5000000000}, {50, 5000000000}}, std::nullopt},
        {TestKind::Hdd, {{}, {19, 5000000000}, {50, 5000000000}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> score = PreciseScoreOf(c.kind, c.spans);
        // Ends the test if one side alone has a value, so that an empty c.score is not
        // dereferenced below.
        ASSERT_EQ(score.has_value(), c.score.has_value());
        if (score) {
            EXPECT_DOUBLE_EQ(*score, *c.score);
        }
    }
}

}  // namespace
