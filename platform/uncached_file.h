#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Files read and written past the system's file cache, each held by one
// opener only. The hard-disk test uses them through this interface so that
// tests can stand in for the disk.
class UncachedFiles {
public:
    virtual ~UncachedFiles() = default;

    // Creates the file or empties an existing one, for writing; kNoFile when
    // refused, also when another opener holds it.
    virtual FileHandle CreateForWrite(const std::string& path) = 0;
    // Opens an existing file for reading; kNoFile when refused or held.
    virtual FileHandle OpenForRead(const std::string& path) = 0;

    // One transfer each; the bytes moved, 0 on an error.
    virtual std::size_t Write(FileHandle file, const void* data, std::size_t size) = 0;
    virtual std::size_t Read(FileHandle file, void* data, std::size_t size) = 0;

    virtual void Close(FileHandle file) = 0;
    // Failures are ignored.
    virtual void Remove(const std::string& path) = 0;

    // The cluster size of the file system holding the directory; 0 when unknown.
    virtual std::uint64_t ClusterSize(const std::string& directory) = 0;
};

// The real files: O_DIRECT, no symbolic links followed, exclusive flock.
UncachedFiles& SystemUncachedFiles();

}  // namespace platform
