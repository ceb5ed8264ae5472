// SPDX-License-Identifier: GPL-3.0-or-later
#include "workers/hdd_block.h"

#include <cstdlib>

// Doubles from 65536 until the cluster fits, so 100000 gives 131072; AlignedBlock then uses such a
// power of two as both alignment and length.
std::size_t HddBlockSize(std::uint64_t clusterSize) {
    std::uint64_t size = 65536;
    while (size < clusterSize && size < (std::uint64_t{1} << 62)) size <<= 1;
    return static_cast<std::size_t>(size);
}

AlignedBlock::AlignedBlock(std::size_t size)
    : data_(static_cast<unsigned char*>(std::aligned_alloc(size, size))), size_(size) {}

void AlignedBlock::Free::operator()(unsigned char* p) const { std::free(p); }
