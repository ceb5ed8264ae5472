// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The size of every transfer of the hard-disk test: the cluster size, but at
// least 64 KiB, rounded up to a power of two so that it can align the buffer.
std::size_t HddBlockSize(std::uint64_t clusterSize);

// One transfer buffer, aligned to its own size: uncached transfers need the
// address and the length to be multiples of the sector size.
class AlignedBlock {
public:
    explicit AlignedBlock(std::size_t size);

    // Null when the allocation failed.
    unsigned char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

private:
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> data_;
    std::size_t size_;
};
