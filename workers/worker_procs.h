// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The worker thread functions. Each takes the address of its element of
// g_threadIndex, reads its index once, works until the stop flag rises,
// leaves its rates in its count slots and signals its done event last.
void CpuMatrixProc(const std::uint16_t* threadIndex);
void CpuListSortProc(const std::uint16_t* threadIndex);
void FpuMatrixProc(const std::uint16_t* threadIndex);
void FpuListSortProc(const std::uint16_t* threadIndex);
void HddTestProc(const std::uint16_t* threadIndex);
void Test2DProc(const std::uint16_t* threadIndex);
