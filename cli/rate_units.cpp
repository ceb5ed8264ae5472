// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rate_units.h"

// Names the units of a test's rates and writes the rates out as the result line's text. Counts and
// units are matched by position alone, so both lists must keep the order of the score files. A
// kind without units gets the empty list, which makes RatesText return empty text.
const std::vector<const char*>& RateUnitsOf(TestKind kind) {
    static const std::vector<const char*> kCpuFpu = {"matrix multiplications per minute",
                                                     "list sorts per minute"};
    static const std::vector<const char*> k2D = {"characters per second", "ellipses per second",
                                                 "frames per second"};
    // The hard disk's files hold the read rate first.
    static const std::vector<const char*> kHdd = {"bytes read per second",
                                                  "bytes written per second"};
    static const std::vector<const char*> kNone;
    switch (kind) {
        case TestKind::Cpu:
        case TestKind::Fpu:
            return kCpuFpu;
        case TestKind::Card2D:
            return k2D;
        case TestKind::Hdd:
            return kHdd;
        default:
            return kNone;
    }
}

std::string RatesText(TestKind kind, const std::vector<std::uint32_t>& counts) {
    static const std::vector<const char*> kHddLine = {"KB/s read", "KB/s write"};
    const bool hdd = kind == TestKind::Hdd;
    const auto& units = hdd ? kHddLine : RateUnitsOf(kind);
    std::string text;
    // Stops at the shorter list, so surplus counts are dropped instead of reading past the units.
    // The hard disk's shift by 10 divides by 1024 and drops the remainder: 2097151 bytes per
    // second show as 2047 KB/s.
    for (std::size_t i = 0; i < counts.size() && i < units.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(hdd ? counts[i] >> 10 : counts[i]) + " " +
                units[i];
    return text;
}
