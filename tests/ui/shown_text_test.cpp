// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shown_text.h"

#include <gtest/gtest.h>

namespace {

#define FFFD "\xEF\xBF\xBD"  // the replacement character in UTF-8

// Each byte that is not part of valid UTF-8 becomes a replacement character;
// UTF-8 passes unchanged.
TEST(ShownText, ReplacesWhatIsNotUtf8AndKeepsTheRest) {
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"UTF-8 of every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"a Latin-1 byte", "caf\xE9!", "caf" FFFD "!"},
        {"a sequence cut short at the end", "ab\xE2\x82", "ab" FFFD FFFD},
        {"a sequence cut short by a plain byte", "\xE2\x82z", FFFD FFFD "z"},
        {"a lone continuation byte", "\x80x", FFFD "x"},
        {"an overlong form", "\xC0\xAF", FFFD FFFD},
        {"a surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes).utf8_string(), c.shown) << c.what;
}

#undef FFFD

}  // namespace
