// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shown_text.h"

#include <cstdint>

namespace {

const wxUniChar kReplacement(0xFFFD);

struct Sequence {
    std::size_t length = 0;                 // 0: the byte starts no sequence
    std::uint32_t lead = 0;                 // the lead byte's bits of the code point
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
};

// The bounds of the second byte exclude overlong forms, surrogates and code
// points beyond U+10FFFF.
Sequence SequenceOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu};
    if (lead == 0xE0) return {3, 0, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x0D, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu};
    if (lead == 0xF0) return {4, 0, 0x90, 0xBF};
    if (lead == 0xF4) return {4, 0x04, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u};
    return {};
}

}  // namespace

// A broken sequence is replaced by one character up to the first byte that
// cannot continue it, which then starts afresh: the usual way of decoders.
wxString ShownText(std::string_view bytes) {
    wxString shown;
    shown.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            shown += wxUniChar(lead);
            ++i;
            continue;
        }
        const Sequence sequence = SequenceOf(lead);
        std::uint32_t codePoint = sequence.lead;
        std::size_t taken = 1;
        while (taken < sequence.length && i + taken < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + taken]);
            const unsigned char low = taken == 1 ? sequence.low : 0x80;
            const unsigned char high = taken == 1 ? sequence.high : 0xBF;
            if (next < low || next > high) break;
            codePoint = codePoint << 6 | (next & 0x3Fu);
            ++taken;
        }
        shown +=
            sequence.length != 0 && taken == sequence.length ? wxUniChar(codePoint) : kReplacement;
        i += taken;
    }
    return shown;
}

std::string FieldBytes(const std::string& original, const wxString& shown) {
    return shown == ShownText(original) ? original : shown.utf8_string();
}
