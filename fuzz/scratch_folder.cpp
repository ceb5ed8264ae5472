// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/scratch_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// Gives the fuzz targets real paths to read from: one uniquely named folder per process, made when
// first asked for, in which PutFile replaces a file's whole content on every call. Files that an
// input does not write keep what an earlier input left.
struct Folder {
    Folder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/kelvo-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("kelvo fuzz: mkdtemp");
            std::abort();
        }
        // mkdtemp has replaced the XXXXXX in place, so the pattern is now the real name.
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& ScratchFolder() {
    static const Folder folder;
    return folder.path;
}

std::string PutFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
    const fs::path path = fs::path(ScratchFolder()) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the test
    // below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "kelvo fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path.string();
}

}  // namespace fuzz
