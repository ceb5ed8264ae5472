// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/threads/random15.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_state.h"

namespace {

class MatrixProduct : public ::testing::Test {
protected:
    // The flag is global, so a stop left up by one test would end the next one's product early.
    void SetUp() override { g_stopFlag = 0; }
    void TearDown() override { g_stopFlag = 0; }
};

TEST_F(MatrixProduct, IntegerProductWrapsAroundLikeAPlainReference) {
    const auto m = std::make_unique<CpuMatrices>();
    platform::SeedRandom15(20240611);
    FillMatrices(*m);
    ASSERT_TRUE(MultiplyMatrices(*m));

    int wrapped = 0;
    for (int i = 0; i < kRowsA; ++i) {
        for (int j = 0; j < kColsB; ++j) {
            // The sum is kept in 64 bits so that the test can tell whether it passed 32. The
            // factors are products of 15-bit values and so not negative, and widening them to
            // unsigned keeps their value.
            unsigned long long exact = 0;
            for (int k = 0; k < kInner; ++k) {
                exact += static_cast<unsigned long long>(m->a[i][k]) * m->b[k][j];
            }
            if (exact > 0xFFFFFFFFull) ++wrapped;
            // Only the low 32 bits have to agree: an exact sum of 4294967301 must be stored as 5.
            ASSERT_EQ(static_cast<std::uint32_t>(m->c[i][j]), static_cast<std::uint32_t>(exact))
                << i << "," << j;
        }
    }
    // With this seed each sum passes 32 bits, so no element agrees merely because it fitted.
    EXPECT_EQ(wrapped, kRowsA * kColsB);
}

TEST_F(MatrixProduct, ElementsAreProductsOfTwo15BitValuesInMemoryOrder) {
    const auto m = std::make_unique<CpuMatrices>();
    platform::SeedRandom15(7);
    FillMatrices(*m);
    // The same seed replays the draws that filled the matrices, two for each element.
    platform::SeedRandom15(7);
    for (const auto& row : m->a) {
        for (const std::int32_t element : row) {
            const int left = platform::Random15();
            ASSERT_EQ(element, left * platform::Random15());
        }
    }
    // The draws that follow the last element of A make the first of B, so A is filled completely
    // before B.
    const int left = platform::Random15();
    EXPECT_EQ(m->b[0][0], left * platform::Random15());
}

TEST_F(MatrixProduct, DoubleProductTakesTheSineOfEveryLeftFactor) {
    const auto m = std::make_unique<FpuMatrices>();
    platform::SeedRandom15(20240611);
    FillMatrices(*m);
    ASSERT_TRUE(MultiplyMatrices(*m));
    const int probes[][2] = {{0, 0}, {0, kColsB - 1}, {kRowsA / 2, 77}, {kRowsA - 1, kColsB - 1}};
    for (const auto& [i, j] : probes) {
        double sum = 0.0;
        // Added in rising k from 0.0: rounding depends on the order, and the comparison below is
        // exact.
        for (int k = 0; k < kInner; ++k) sum += std::sin(m->a[i][k]) * m->b[k][j];
        EXPECT_EQ(m->c[i][j], sum) << i << "," << j;
    }
}

// A stop that rose while the matrices were filled is seen before the first element of C.
template <typename M>
void ExpectStopBeforeFirstElement() {
    const auto m = std::make_unique<M>();
    // 42 marks C, so an element the cycle wrote would show as changed.
    std::fill(&m->c[0][0], &m->c[0][0] + kRowsA * kColsB, 42);
    g_stopFlag = 1;
    EXPECT_FALSE(RunMatrixCycle(*m));
    EXPECT_TRUE(std::all_of(&m->c[0][0], &m->c[0][0] + kRowsA * kColsB,
                            [](auto element) { return element == 42; }));
}

TEST_F(MatrixProduct, AStopIsSeenBeforeTheFirstElementOfC) {
    ExpectStopBeforeFirstElement<CpuMatrices>();
    ExpectStopBeforeFirstElement<FpuMatrices>();
}

}  // namespace
