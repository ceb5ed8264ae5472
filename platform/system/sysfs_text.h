// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The readers of /proc and /sys take the root folder the system's files are
// under, "/" on a running system and a fixture tree in the tests.
std::string UnderRoot(const std::string& root, const std::string& path);

// A whole small file without its trailing blanks and line breaks; none when it
// cannot be read or is no regular file (a pipe, a device, a folder, a link),
// which cannot hang the reader. Files longer than the limit are cut there.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit = 64 * 1024);

std::optional<std::uint64_t> ReadNumberFile(const std::string& path);

// Blank-separated fields of a line.
std::vector<std::string> FieldsOf(const std::string& line);

// A decimal number, none when the text is not one.
std::optional<std::uint64_t> DecimalOf(const std::string& text);

// "0-3,6,8-9" as the CPU numbers it names, at most 65536 of them.
std::vector<unsigned> CpuListOf(const std::string& text);

}  // namespace platform
