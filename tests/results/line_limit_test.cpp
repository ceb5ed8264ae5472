// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/line_limit.h"

#include <gtest/gtest.h>

namespace {

// Checks that FitLine turns a text into one line of at most 254 bytes, without splitting a UTF-8
// character at the cut.
struct FitCase {
    const char* name;
    std::string text;
    std::string fitted;
};

// These leave room for two bytes and for one before the limit of 254, so the same two-byte
// character fits after the first and not after the second.
const std::string k252(252, 'a');
const std::string k253(253, 'a');

// Only a well-formed sequence is kept whole: the bytes E9 E8 are not one, so the cut falls between
// them. CR and LF each become a space, so a CR LF pair leaves two.
const FitCase kFits[] = {
    {"ShortTextIsKept", "Core i5 @ 3.2 GHz", "Core i5 @ 3.2 GHz"},
    {"CutAtTheLimit", std::string(300, 'x'), std::string(254, 'x')},
    {"TwoByteSequenceEndingAtTheLimitIsKept", k252 + "\xC3\xA9" + "zz", k252 + "\xC3\xA9"},
    {"TwoByteSequenceAcrossTheLimitIsLeftOut", k253 + "\xC3\xA9" + "zz", k253},
    {"ThreeByteSequenceAcrossTheLimitIsLeftOut", k252 + "\xE2\x82\xAC" + "zz", k252},
    {"FourByteSequenceAcrossTheLimitIsLeftOut", std::string(251, 'a') + "\xF0\x9F\x98\x80" + "z",
     std::string(251, 'a')},
    {"OtherEightBitTextIsCutAtTheLimit", k253 + "\xE9\xE8" + "zz", k253 + "\xE9"},
    {"LineBreaksBecomeSpaces", "one\r\ntwo\nthree", "one  two three"},
};

class FitLineTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitLineTest, KeepsTheTextOnOneLineWithinTheLimit) {
    EXPECT_EQ(FitLine(GetParam().text), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Texts, FitLineTest, testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
