// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One cycle of the matrix workers: reseed, refill A and B, multiply into C.
// The product walks row i, column j, inner index k (innermost) and tests the
// stop flag before every element of C.

constexpr int kRowsA = 192;
constexpr int kInner = 200;  // columns of A, rows of B
constexpr int kColsB = 160;

// Row-major A (192 x 200), B (200 x 160) and their product C (192 x 160).
template <typename T>
struct Matrices {
    T a[kRowsA][kInner];
    T b[kInner][kColsB];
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
