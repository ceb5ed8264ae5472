// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/files/uncached_file.h"

namespace platform {

// Another file layer (the real one by default) with the bytes that went
// through it counted; the benchmarks and the tests watch the hard-disk test
// through it, overriding what they need to see.
class CountingUncachedFiles : public UncachedFiles {
public:
    explicit CountingUncachedFiles(UncachedFiles& inner = SystemUncachedFiles()) : inner_(inner) {}

    FileHandle Create(const std::string& path, int& error) override {
        return inner_.Create(path, error);
    }
    bool Rewind(FileHandle file, int& error) override { return inner_.Rewind(file, error); }
    std::size_t Write(FileHandle file, const void* data, std::size_t size, int& error) override {
        const std::size_t moved = inner_.Write(file, data, size, error);
        written += moved;
        return moved;
    }
    std::size_t Read(FileHandle file, void* data, std::size_t size) override {
        const std::size_t moved = inner_.Read(file, data, size);
        read += moved;
        return moved;
    }
    void Remove(FileHandle file, const std::string& path) override { inner_.Remove(file, path); }
    void Close(FileHandle file) override { inner_.Close(file); }
    std::uint64_t ClusterSize(const std::string& directory) override {
        return inner_.ClusterSize(directory);
    }

    std::uint64_t written = 0;
    std::uint64_t read = 0;

private:
    UncachedFiles& inner_;
};

}  // namespace platform
