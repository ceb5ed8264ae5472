// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/text_writer.h"

// Collects text, decimal numbers and CR LF breaks in one byte string; each call returns the
// builder, so calls can be chained.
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
