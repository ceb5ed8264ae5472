// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/line_limit.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that a lead byte starts; 0 for a byte that
// starts none (so a file in another 8-bit set is cut at the plain limit).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t LineCut(std::string_view text) {
    if (text.size() <= kMaxLineText) return text.size();
    std::size_t lead = kMaxLineText;
    while (lead > 0 && kMaxLineText - lead < 3 && IsContinuation(text[lead])) --lead;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[lead]));
    if (length == 0 || lead + length <= kMaxLineText || lead + length > text.size())
        return kMaxLineText;
    for (std::size_t i = lead + 1; i < lead + length; ++i)
        if (!IsContinuation(text[i])) return kMaxLineText;
    return lead;
}

std::string FitLine(std::string_view text) {
    std::string line(text.substr(0, LineCut(text)));
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}
