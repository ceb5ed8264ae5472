// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/whole_number.h"

// The run length every test uses, in whole seconds: one rule for the settings
// dialog and the command line. The run state holds it in 16 bits, so a longer
// one is refused rather than cut to its low bits; 30 seconds at start.
constexpr WholeNumberRange kRunLengthSeconds{0, 65535, 30};
constexpr auto kDefaultRunLength = static_cast<std::uint16_t>(kRunLengthSeconds.byDefault);

// Runs shorter than this are informal, and both front ends say so with
// kShortRunWarning (marked for translation; the window shows it translated).
constexpr std::uint32_t kInformalBelowSeconds = 30;
extern const char kShortRunWarning[];

inline bool IsInformalRunLength(std::uint32_t seconds) { return seconds < kInformalBelowSeconds; }

// A typed run length, read once: the seconds that the settings change takes,
// or why the text is none, for the front end to word.
struct RunLengthReading {
    std::optional<std::uint16_t> seconds;
    bool tooLong = false;  // digits only, but longer than the longest run length
};

// Digits only, within the range.
RunLengthReading ReadRunLength(std::string_view text);
