// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_table.h"

#include <gtest/gtest.h>

#include "cli/options/cli_arguments.h"

namespace {

// An option is read only where a form of the help shows it.
TEST(OptionTable, EveryOptionIsShownByAFormAndEveryFormShowsOptionsOfTheTable) {
    for (const UsageForm& form : UsageForms())
        for (const OptionUse& use : form.options) EXPECT_TRUE(FindOption(use.name)) << use.name;
    for (const OptionSpec& option : Options()) {
        bool shown = false;
        for (OptionSet set :
             {OptionSet::Tests, OptionSet::Import, OptionSet::Database, OptionSet::Compare})
            for (const OptionSpec* taken : OptionsOf(set)) shown = shown || taken == &option;
        EXPECT_TRUE(shown) << option.name;
    }
}

// Whatever the option, its range is what the parser takes, ends included.
TEST(OptionTable, ARangedOptionTakesItsEndsAndRefusesWhatLiesBeyond) {
    for (const OptionSpec* option : OptionsOf(OptionSet::Tests)) {
        if (!option->range) continue;
        SCOPED_TRACE(option->name);
        const WholeNumberRange& range = *option->range;
        // What says when --runs auto stops needs --runs auto beside it.
        const auto line = [&](const std::string& value) {
            if (option->name == std::string("--runs"))
                return std::vector<std::string>{"cpu", option->name, value};
            return std::vector<std::string>{"cpu", "--runs", "auto", option->name, value};
        };
        for (std::uint64_t value : {range.least, range.most, range.byDefault})
            EXPECT_TRUE(ParseArguments(line(std::to_string(value))).options);
        const std::string beyond = std::to_string(range.most + 1);
        EXPECT_EQ(ParseArguments(line(beyond)).error,
                  std::string(option->name) + " takes a whole number from " +
                      std::to_string(range.least) + " to " + std::to_string(range.most) +
                      ", not \"" + beyond + "\"");
        if (range.least > 0) {
            const std::string below = std::to_string(range.least - 1);
            EXPECT_FALSE(ParseArguments(line(below)).options);
        }
    }
}

}  // namespace
