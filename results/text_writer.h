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

// Creates or truncates the file and writes the bytes; a file that cannot be
// created is silently left alone.
void WriteTextFile(const std::string& path, const std::string& bytes);

// Writes the bytes at the end of the file, creating it when it is missing; a
// file that cannot be opened is silently left alone.
void AppendTextFile(const std::string& path, const std::string& bytes);
