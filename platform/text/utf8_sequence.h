// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The length of the valid UTF-8 sequence at text[i], 0 when there is none
// (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);

}  // namespace platform
