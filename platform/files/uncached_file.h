// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Files of our own, written and read back past the system's file cache and
// held by one opener only from their creation to their removal. The
// hard-disk test uses them through this interface so that tests can stand in
// for the disk. Where a call fails, error receives errno's value.
class UncachedFiles {
public:
    virtual ~UncachedFiles() = default;

    // Creates the file, for writing and then reading; kNoFile when refused.
    // A name that is taken by anything at all (EEXIST), or a new file that
    // another opener took first (EWOULDBLOCK), is left as it is.
    virtual FileHandle Create(const std::string& path, int& error) = 0;
    // Back to the file's beginning, for reading it from there.
    virtual bool Rewind(FileHandle file, int& error) = 0;

    // One transfer each: the bytes moved. A write that moves nothing sets error.
    virtual std::size_t Write(FileHandle file, const void* data, std::size_t size, int& error) = 0;
    virtual std::size_t Read(FileHandle file, void* data, std::size_t size) = 0;

    // Removes the path while the file is still open, and only while the path
    // still names that file; failures are ignored.
    virtual void Remove(FileHandle file, const std::string& path) = 0;
    virtual void Close(FileHandle file) = 0;

    // The cluster size of the file system holding the directory; 0 when unknown.
    virtual std::uint64_t ClusterSize(const std::string& directory) = 0;
};

// The real files: created new (O_EXCL) with O_DIRECT, no symbolic link
// followed, held by an exclusive flock.
UncachedFiles& SystemUncachedFiles();

}  // namespace platform
