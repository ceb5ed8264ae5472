// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/whole_number.h"

#include <algorithm>

// Turns typed digits into a number, testing the bound before each step. The range form hands its
// upper bound to the plain form and checks the lower one itself.
bool IsDigitsOnly(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most) {
    if (!IsDigitsOnly(text)) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // With most 255 and value 25, digit 5 passes as (255 - 5) / 10 is 25, but 6 fails as 249 /
        // 10 is 24. The first test keeps most - digit from wrapping.
        if (digit > most || value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text,
                                              const WholeNumberRange& range) {
    const std::optional<std::uint64_t> value = ParseWholeNumber(text, range.most);
    if (!value || *value < range.least) return std::nullopt;
    return value;
}
