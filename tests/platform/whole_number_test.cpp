// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/whole_number.h"

#include <gtest/gtest.h>

#include <limits>

#include "bench/run_length.h"

namespace {

// Checks how decimal text is turned into a bounded whole number and how run lengths in seconds are
// read. Both tests walk a table of texts and expected answers, with kNone for a refused text, and
// then try single values near the limits.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
constexpr std::nullopt_t kNone = std::nullopt;

TEST(WholeNumber, OnlyDigitsWithinTheLimitAreANumberAndNothingOverflows) {
    const struct {
        const char* text;
        // The limit is inclusive: with 65535 here, "65535" is accepted and "65536" refused.
        std::uint64_t most;
        std::optional<std::uint64_t> expected;
    } cases[] = {
        {"0", 10, 0},
        {"00045", 99, 45},
        {"65535", 65535, 65535},
        {"65536", 65535, kNone},
        {"7", 5, kNone},
        {"0", 0, 0},
        {"1", 0, kNone},
        {"", 10, kNone},
        {"-1", 10, kNone},
        {"+1", 10, kNone},
        {" 1", 10, kNone},
        {"1 ", 10, kNone},
        {"2.5", 10, kNone},
        {"1e3", 10000, kNone},
        {"\xd9\xa3", 10, kNone},  // an Arabic-Indic digit
        {"18446744073709551615", kLargest, kLargest},
        {"18446744073709551615", kLargest - 1, kNone},
        {"18446744073709551616", kLargest, kNone},
        {"99999999999999999999999999", 65535, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWholeNumber(c.text, c.most), c.expected);
    }
    // The first two numbers bound the range: 5 lies between 1 and 9, while 0 and 10 fall outside.
    EXPECT_EQ(ParseWholeNumber("5", WholeNumberRange{1, 9, 1}), 5u);
    EXPECT_FALSE(ParseWholeNumber("0", WholeNumberRange{1, 9, 1}));
    EXPECT_FALSE(ParseWholeNumber("10", WholeNumberRange{1, 9, 1}));
}

// The settings dialog and --seconds take the same run lengths; the dialog
// words a refused one by whether it was digits at all, which the reading says.
TEST(RunLength, IsSixteenBitsOfWholeSecondsAndWarnsBelowThirty) {
    const struct {
        const char* text;
        std::optional<std::uint16_t> seconds;
        // Set only for digits above the limit, such as "65536"; "12a" and the empty text are
        // refused without it.
        bool tooLong;
    } cases[] = {{"0", 0, false},        {"65535", 65535, false}, {"65536", kNone, true},
                 {"70000", kNone, true}, {"12a", kNone, false},   {"", kNone, false}};
    for (const auto& c : cases) {
        const RunLengthReading reading = ReadRunLength(c.text);
        EXPECT_EQ(reading.seconds, c.seconds) << c.text;
        EXPECT_EQ(reading.tooLong, c.tooLong) << c.text;
    }
    EXPECT_TRUE(IsDigitsOnly("70000"));
    // Empty text does not count as digits, although it contains no other character.
    EXPECT_FALSE(IsDigitsOnly(""));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_EQ(kRunLengthSeconds.byDefault, 30u);
    // The boundary is strict: 29 seconds is informal, while 30, the default, is not.
    EXPECT_TRUE(IsInformalRunLength(29));
    EXPECT_FALSE(IsInformalRunLength(30));
}

}  // namespace
