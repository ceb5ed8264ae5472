// SPDX-License-Identifier: GPL-3.0-or-later
// This unit is compiled with flags of its own (KELVO_KERNEL_FLAGS in
// workers/CMakeLists.txt) that start its measured loops on 64-byte lines,
// so that the rate measures the machine, not where the linker put the loop.
#include "workers/matrix_kernels.h"

#include <cmath>
#include <cstddef>
#include <ctime>

#include "platform/threads/random15.h"
#include "workers/worker_state.h"

namespace {

// Tells the optimiser that C is read afterwards, so that no store to it may be
// dropped; it costs no instruction.
template <typename T>
void KeepProduct(const T& c) {
    // The empty assembly takes the address of C and clobbers memory, so the compiler must assume
    // that it reads the stored elements.
    asm volatile("" : : "r"(&c) : "memory");
}

template <typename T, int Rows, int Cols>
void FillFromGenerator(T (&matrix)[Rows][Cols]) {
    for (auto& row : matrix) {
        for (T& element : row) {
            const std::int32_t left = platform::Random15();
            // Two 15-bit values give at most 32767 * 32767 = 1073676289, which fits a signed
            // 32-bit integer, so nothing overflows before the conversion.
            element = static_cast<T>(left * platform::Random15());
        }
    }
}

template <typename M>
void Fill(M& m) {
    FillFromGenerator(m.a);
    FillFromGenerator(m.b);
}

template <typename M>
bool RunCycle(M& m) {
    // time() counts whole seconds, so cycles that start within the same second get the same seed.
    platform::SeedRandom15(static_cast<std::uint32_t>(std::time(nullptr)));
    FillMatrices(m);
    return MultiplyMatrices(m);
}

}  // namespace

void FillMatrices(CpuMatrices& m) { Fill(m); }
void FillMatrices(FpuMatrices& m) { Fill(m); }

bool MultiplyMatrices(CpuMatrices& m) {
    for (int i = 0; i < kRowsA; ++i) {
        for (int j = 0; j < kColsB; ++j) {
            // After a stop, this element and the later ones keep what they held before the call.
            if (StopRequested()) return false;
            // Unsigned, so that the wrap-around is defined behaviour.
            std::uint32_t sum = 0;
            for (int k = 0; k < kInner; ++k) {
                sum +=
                    static_cast<std::uint32_t>(m.a[i][k]) * static_cast<std::uint32_t>(m.b[k][j]);
            }
            // The cast keeps the low 32 bits: a sum of 4294967295 is stored as -1.
            m.c[i][j] = static_cast<std::int32_t>(sum);
        }
    }
    KeepProduct(m.c);
    return true;
}

bool MultiplyMatrices(FpuMatrices& m) {
    for (int i = 0; i < kRowsA; ++i) {
        for (int j = 0; j < kColsB; ++j) {
            if (StopRequested()) return false;
            double sum = 0.0;
            // The terms are added strictly in the order of k, since reordering floating-point
            // additions could change the rounding.
            for (int k = 0; k < kInner; ++k) sum += std::sin(m.a[i][k]) * m.b[k][j];
            m.c[i][j] = sum;
        }
    }
    KeepProduct(m.c);
    return true;
}

bool RunMatrixCycle(CpuMatrices& m) { return RunCycle(m); }
bool RunMatrixCycle(FpuMatrices& m) { return RunCycle(m); }

static_assert(offsetof(CpuMatrices, b) % matrix_layout::kPage == 1024);
static_assert(offsetof(CpuMatrices, c) % matrix_layout::kPage == 2048);
static_assert(offsetof(FpuMatrices, b) % matrix_layout::kPage == 1024);
static_assert(offsetof(FpuMatrices, c) % matrix_layout::kPage == 2048);
