// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix kernel as straightforward code writes it, without the program
// around it: A, B and C each allocated on their own, refilled from the same
// generator and multiplied in the same order, cycle after cycle for a given
// number of seconds; prints the cycles per minute. Beside it a second thread
// runs the test's list-sort cycles, as the test runs its two workers, so
// that both share the machine alike. benchmarks/matrix-layout.sh sets the
// CPU and FPU tests' matrix rates against it. It is built with the kernels'
// own flags (KELVO_KERNEL_FLAGS), so that both sides' loops sit alike;
// benchmarks/placement-sweep.sh builds it again with other loop alignments
// and with KELVO_BARE_SHIFT=N, which moves the product's code N bytes along
// from a 64-byte function start, to find the best place there is.
// Usage: kelvo_bare_matrix_kernel cpu|fpu SECONDS

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/threads/random15.h"
#include "workers/list_sort_kernels.h"
#include "workers/matrix_kernels.h"
#include "workers/worker_state.h"

namespace {

// Fill and Multiply stay functions of their own, as the program's are, so
// that their loops' places are their own.
template <typename T, int Cols>
__attribute__((noinline)) void Fill(T (*matrix)[Cols], int rows) {
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < Cols; ++j) {
            const std::int32_t left = platform::Random15();
            matrix[i][j] = static_cast<T>(left * platform::Random15());
        }
}

#define KELVO_STRINGIFY(x) #x
#define KELVO_SKIP(n) ".skip " KELVO_STRINGIFY(n) ", 0x90"

std::int32_t Product(std::int32_t (*a)[kInner], std::int32_t (*b)[kColsB], int i, int j) {
    std::uint32_t sum = 0;
    for (int k = 0; k < kInner; ++k)
        sum += static_cast<std::uint32_t>(a[i][k]) * static_cast<std::uint32_t>(b[k][j]);
    return static_cast<std::int32_t>(sum);
}

double Product(double (*a)[kInner], double (*b)[kColsB], int i, int j) {
    double sum = 0.0;
    for (int k = 0; k < kInner; ++k) sum += std::sin(a[i][k]) * b[k][j];
    return sum;
}

// The shift moves the product's loops alone; its no-ops run once a cycle.
template <typename T>
__attribute__((noinline)) void Multiply(T (*a)[kInner], T (*b)[kColsB], T (*c)[kColsB]) {
#if KELVO_BARE_SHIFT > 0
    asm volatile(KELVO_SKIP(KELVO_BARE_SHIFT));
#endif
    for (int i = 0; i < kRowsA; ++i)
        for (int j = 0; j < kColsB; ++j) c[i][j] = Product(a, b, i, j);
    asm volatile("" : : "r"(c) : "memory");
}

template <typename T>
double MatrixCyclesPerMinute(double seconds) {
    const std::unique_ptr<T[][kInner]> a(new T[kRowsA][kInner]);
    const std::unique_ptr<T[][kColsB]> b(new T[kInner][kColsB]);
    const std::unique_ptr<T[][kColsB]> c(new T[kRowsA][kColsB]);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long cycles = 0;
    double elapsed = 0;
    for (; elapsed < seconds; ++cycles) {
        platform::SeedRandom15(static_cast<std::uint32_t>(std::time(nullptr)));
        Fill(a.get(), kRowsA);
        Fill(b.get(), kInner);
        Multiply(a.get(), b.get(), c.get());
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return cycles * 60.0 / elapsed;
}

// The matrix cycles beside the list-sort cycles, until the seconds have passed.
template <typename T>
double CyclesPerMinute(double seconds, bool (*listCycle)()) {
    g_stopFlag = 0;
    std::thread lists([listCycle] {
        while (listCycle()) {
        }
    });
    const double rate = MatrixCyclesPerMinute<T>(seconds);
    g_stopFlag = 1;
    lists.join();
    return rate;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "cpu") != 0 && std::strcmp(argv[1], "fpu") != 0)) {
        std::fprintf(stderr, "usage: %s cpu|fpu SECONDS\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    std::printf("%.0f\n", std::strcmp(argv[1], "cpu") == 0
                              ? CyclesPerMinute<std::int32_t>(seconds, RunCpuListCycle)
                              : CyclesPerMinute<double>(seconds, RunFpuListCycle));
    return 0;
}
