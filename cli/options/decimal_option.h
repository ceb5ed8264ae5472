// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decimal numbers as people type them on a command line: digits, at most one
// point with digits after it, no sign, no exponent, whatever the locale.

// The number, when the text is one and lies from `least` to `most`.
std::optional<double> ParseDecimal(std::string_view text, double least, double most);

// "0.1", "50", "2.5": as the ranges of the help print their ends.
std::string DecimalText(double value);
