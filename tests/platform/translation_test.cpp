// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/translation.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char* text;
    std::vector<std::string> values;
    const char* filled;
};

// A translation may put numbered values in any order; a plain %s takes the
// next value; anything else that starts with % is left as it stands.
const FillCase kFillCases[] = {
    {"%s moved %s", {"512", "sda"}, "512 moved sda"},
    {"on %2$s, %1$s MB", {"512", "sda"}, "on sda, 512 MB"},
    {"%1$s and %1$s again", {"a"}, "a and a again"},
    {"%10$s", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    {"values of their own: %s, %2$s", {"%s", "%1$s"}, "values of their own: %s, %1$s"},
    {"more places than values: %s %s, %3$s", {"a"}, "more places than values: a %s, %3$s"},
    {"not places: %0$s %1$d %1s %$s 50% %", {"a"}, "not places: %0$s %1$d %1s %$s 50% %"},
    {"100%% of %s, %%s", {"a"}, "100%% of a, %%s"},
    {"", {"a"}, ""},
};

TEST(Filled, PutsValuesInByNumberOrInTurn) {
    for (const FillCase& c : kFillCases) EXPECT_EQ(platform::Filled(c.text, c.values), c.filled);
}

// Without a catalog, as on the command line, a count takes its English form.
TEST(TranslatedPlural, WithoutACatalogPicksTheEnglishFormForTheCount) {
    const platform::PluralText text = NP_("CPU %1$s of %2$s", "CPUs %1$s of %2$s");
    EXPECT_EQ(platform::TranslatedPlural(text, 1, {"3", "host"}), "CPU 3 of host");
    for (unsigned long count : {0ul, 2ul, 11ul, 4294967297ul})
        EXPECT_EQ(platform::TranslatedPlural(text, count, {"0-1", "host"}), "CPUs 0-1 of host")
            << count;
}

}  // namespace
