// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "platform/text/utf8_sequence.h"

// U+FFFD, what stands for a byte that cannot be shown.
inline constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Outside text as valid UTF-8: each byte that starts no valid sequence
// becomes U+FFFD; everything else, control characters included, stays.
std::string ValidUtf8(const std::string& text);

// Outside text made safe for a terminal line: control characters (NUL,
// escape, line breaks, and the C1 controls) and bytes that are not valid
// UTF-8 become U+FFFD, so the text can neither cut the output short nor
// steer the terminal.
std::string PrintableText(const std::string& text);
