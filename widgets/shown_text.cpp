// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shown_text.h"

#include "platform/text/utf8_sequence.h"

// Each byte that starts no valid sequence shows as one replacement character,
// as the command line shows it.
wxString ShownText(const std::string& text) {
    wxString shown;
    std::size_t run = 0;  // where the valid text not yet shown begins
    std::size_t i = 0;
    const auto showRun = [&] { shown += wxString::FromUTF8(text.data() + run, i - run); };
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : platform::Utf8SequenceLength(text, i);
        if (length != 0) {
            i += length;
            continue;
        }
        showRun();
        shown += wxUniChar(0xFFFD);
        run = ++i;
    }
    showRun();
    return shown;
}

std::string FieldBytes(const std::string& original, const wxString& shown) {
    return shown == ShownText(original) ? original : shown.utf8_string();
}
