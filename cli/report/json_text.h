// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A JSON string literal, quotes included. Control characters are escaped and
// bytes that are not valid UTF-8 become U+FFFD, so the output always parses.
std::string JsonString(const std::string& text);
