// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/json_text.h"

#include <cstdio>

#include "cli/report/utf8_text.h"

namespace {

// Builds a JSON string literal byte by byte. JsonString has ValidUtf8 repair the text first, then
// passes ASCII bytes through here for escaping and copies the bytes of longer sequences unchanged.
void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", c);
        out += code;
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : ValidUtf8(text)) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the ASCII test
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            AppendEscaped(out, byte);
        else
            out += c;
    }
    return out + "\"";
}
