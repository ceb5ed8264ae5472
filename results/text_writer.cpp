#include "results/text_writer.h"

#include <cstdio>

TextBuilder& TextBuilder::Text(std::string_view text) {
    bytes_.append(text);
    return *this;
}

TextBuilder& TextBuilder::Number(std::uint32_t value) {
    bytes_.append(std::to_string(value));
    return *this;
}

TextBuilder& TextBuilder::Break() {
    bytes_.append("\r\n");
    return *this;
}

namespace {

void WriteWithMode(const std::string& path, const std::string& bytes, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

void WriteTextFile(const std::string& path, const std::string& bytes) {
    WriteWithMode(path, bytes, "wb");
}

void AppendTextFile(const std::string& path, const std::string& bytes) {
    WriteWithMode(path, bytes, "ab");
}
