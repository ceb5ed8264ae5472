// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A line of a score file holds at most 255 characters with its line break, so
// that any reader with a 256-byte buffer still reads it in one piece.
constexpr std::size_t kMaxLineText = 254;

// What a reader must keep of a line to cut it as LineCut does.
constexpr std::size_t kLineKeep = kMaxLineText + 4;

// Where a text is cut to hold at most kMaxLineText bytes: at the limit, or
// before a UTF-8 sequence that would cross it.
std::size_t LineCut(std::string_view text);

// The text as a writer puts it on one line: cut as LineCut says, with any line
// break inside it turned into a space.
std::string FitLine(std::string_view text);
