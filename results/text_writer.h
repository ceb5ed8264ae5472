// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builds the bytes of a text file as Windows text mode writes them: every line
// break is CR LF. Text goes in literally, never as a format.
class TextBuilder {
public:
    TextBuilder& Text(std::string_view text);
    TextBuilder& Number(std::uint32_t value);
    TextBuilder& Break();

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};
