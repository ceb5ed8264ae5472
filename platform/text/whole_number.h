// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whole numbers as people type them: decimal digits and nothing else, no sign,
// no blanks. The command line and the settings dialog read theirs here.

// A range of whole numbers and the one taken when none is given.
struct WholeNumberRange {
    std::uint64_t least;
    std::uint64_t most;
    std::uint64_t byDefault;
};

// True for a text of one or more digits and nothing else.
bool IsDigitsOnly(std::string_view text);

// The number the digits stand for, when it is at most `most`; however many
// digits there are, nothing overflows.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most);

// The same within the range.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, const WholeNumberRange& range);
