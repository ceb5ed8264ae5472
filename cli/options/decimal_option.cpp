// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/decimal_option.h"

#include <cstdio>

#include "platform/text/whole_number.h"

namespace {

// More digits than this on either side add nothing a percentage needs, and
// the parts below stay far from overflowing.
constexpr std::size_t kMostDigits = 9;

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, double least, double most) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!IsDigitsOnly(whole) || whole.size() > kMostDigits) return std::nullopt;
    if (point != std::string_view::npos &&
        (!IsDigitsOnly(fraction) || fraction.size() > kMostDigits))
        return std::nullopt;
    double value = static_cast<double>(*ParseWholeNumber(whole, 999999999));
    double scale = 1;
    for (char digit : fraction) {
        scale /= 10;
        value += (digit - '0') * scale;
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::string DecimalText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
