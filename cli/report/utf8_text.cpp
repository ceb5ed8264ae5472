// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/utf8_text.h"

#include <algorithm>

namespace {

// A C0 control, DEL, or a C1 control (U+0080 to U+009F, C2 80 to C2 9F).
bool IsControl(const std::string& text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    return c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : platform::Utf8SequenceLength(text, i);
        if (length == 0)
            out += kReplacementCharacter;
        else
            out.append(text, i, length);
        i += std::max<std::size_t>(length, 1);
    }
    return out;
}

std::string PrintableText(const std::string& text) {
    const std::string valid = ValidUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        if (!IsControl(valid, i)) {
            out += valid[i];
            continue;
        }
        out += kReplacementCharacter;
        if (valid[i] == '\xC2') ++i;  // a C1 control is two bytes long
    }
    return out;
}
