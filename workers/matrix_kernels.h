// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// One cycle of the matrix workers: reseed, refill A and B, multiply into C.
// The product walks row i, column j, inner index k (innermost) and tests the
// stop flag before every element of C.

constexpr int kRowsA = 192;
constexpr int kInner = 200;  // columns of A, rows of B
constexpr int kColsB = 160;

namespace matrix_layout {

constexpr std::size_t kPage = 4096;  // the span of a level-1 cache's sets

// The padding that moves the next matrix from `end` to `stagger` bytes past a page start.
constexpr std::size_t Gap(std::size_t end, std::size_t stagger) {
    return (end + kPage - 1) / kPage * kPage + stagger - end;
}

}  // namespace matrix_layout

// Row-major A (192 x 200), B (200 x 160) and their product C (192 x 160), in
// one object so that the compiler sees three distinct arrays and keeps the
// product's loop as written. The rate must not hang on where the allocator
// puts them: the object starts a page, and each matrix starts a page of its
// own at its own offset (0, 1 KiB, 2 KiB), so the three never begin in the
// same cache sets, the same way in every run.
template <typename T>
struct alignas(matrix_layout::kPage) Matrices {
    static constexpr std::size_t kBytesA = sizeof(T) * kRowsA * kInner;
    static constexpr std::size_t kStartB = kBytesA + matrix_layout::Gap(kBytesA, 1024);
    static constexpr std::size_t kEndB = kStartB + sizeof(T) * kInner * kColsB;

    T a[kRowsA][kInner];
    unsigned char padB[kStartB - kBytesA];
    T b[kInner][kColsB];
    unsigned char padC[matrix_layout::Gap(kEndB, 2048)];
    T c[kRowsA][kColsB];
};
using CpuMatrices = Matrices<std::int32_t>;
using FpuMatrices = Matrices<double>;

// Fill A, then B, in memory order; each element is the product of two
// successive values of the thread's 15-bit generator (formed as a 32-bit
// integer, then converted for the double matrices).
void FillMatrices(CpuMatrices& m);
void FillMatrices(FpuMatrices& m);

// C = A x B with products and sums wrapping around modulo 2^32. False when
// the stop flag was seen before an element of C: the product is abandoned.
bool MultiplyMatrices(CpuMatrices& m);
// C[i][j] = sum over k of sin(A[i][k]) x B[k][j], from 0.0 in the order of k,
// the sine taken afresh in every term. False when the stop flag was seen.
bool MultiplyMatrices(FpuMatrices& m);

// A whole cycle: seed the generator with time(), fill, multiply. True when
// the product was completed.
bool RunMatrixCycle(CpuMatrices& m);
bool RunMatrixCycle(FpuMatrices& m);
