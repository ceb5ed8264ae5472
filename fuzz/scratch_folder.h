// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers under test take paths, not bytes: each input is written to a
// file in one scratch folder made for the whole fuzzing process.
namespace fuzz {

// The folder, created on first use under $TMPDIR (or /tmp) and removed at exit.
const std::string& ScratchFolder();

// Writes the bytes as the file at folder/relativePath, creating its parents;
// aborts when that fails, since an input that never reached the reader would
// hide faults.
std::string PutFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
