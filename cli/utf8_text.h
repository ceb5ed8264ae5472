// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// U+FFFD, what stands for a byte that cannot be shown.
inline constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at text[i], 0 when there is none
// (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);

// Outside text made safe for a terminal line: control characters (NUL,
// escape, line breaks, and the C1 controls) and bytes that are not valid
// UTF-8 become U+FFFD, so the text can neither cut the output short nor
// steer the terminal.
std::string PrintableText(const std::string& text);
