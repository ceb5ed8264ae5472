// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/utf8_text.h"

#include <algorithm>

namespace {

// A C0 control, DEL, or a C1 control (U+0080 to U+009F, C2 80 to C2 9F).
bool IsControl(const std::string& text, std::size_t i) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    return c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

// Gives the length of the well-formed sequence of two to four bytes at i, or 0. ASCII gives 0 too,
// so the caller must handle it first.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this check also keeps the reads
    // below in bounds.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

std::string PrintableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // ASCII counts as one byte here, so a length of 0 below can only mean malformed input.
        const std::size_t length = c < 0x80 ? 1 : Utf8SequenceLength(text, i);
        if (length == 0 || IsControl(text, i))
            out += kReplacementCharacter;
        else
            out.append(text, i, length);
        // A malformed byte is skipped alone, so the text after it is still read: E2 82 41 gives
        // two replacements, then "A". A two-byte control is skipped whole and gives one.
        i += std::max<std::size_t>(length, 1);
    }
    return out;
}
