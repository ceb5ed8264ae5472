// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cli/options/option_table.h"
#include "cli/options/usage_text.h"

namespace {

using Lines = std::vector<std::string>;

// The lines of the manual page's section, from its .SH line to the next one.
Lines Section(const std::string& name) {
    std::ifstream in(KELVO_CLI_MANUAL);
    Lines lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0)
            inside = line == ".SH " + name;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

// A macro's arguments, split at blanks outside double quotes.
Lines Arguments(const std::string& text) {
    Lines arguments;
    std::string argument;
    bool quoted = false, open = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            open = true;
        } else if (c == ' ' && !quoted) {
            if (open) arguments.push_back(argument);
            argument.clear();
            open = false;
        } else {
            argument += c;
            open = true;
        }
    }
    if (open) arguments.push_back(argument);
    return arguments;
}

// A line as the reader sees it: a font macro's arguments joined (with blanks
// by .B and .I, without by the alternating .BI, .RB and the like), font
// changes dropped, "\-" a dash.
std::string Plain(const std::string& line) {
    std::string text = line;
    if (line.rfind('.', 0) == 0) {
        const std::size_t blank = std::min(line.find(' '), line.size());
        const bool oneFont = blank == 2;
        text.clear();
        for (const std::string& argument : Arguments(line.substr(blank)))
            text += (text.empty() || !oneFont ? "" : " ") + argument;
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\f") == 0)
            i += 2;  // and the font's letter
        else if (text.compare(i, 2, "\\-") == 0)
            plain += text[++i];
        else
            plain += text[i];
    }
    return plain;
}

TEST(ManualPage, ItsSynopsisShowsTheFormsOfTheHelpInItsOrder) {
    Lines forms{""};
    for (const std::string& line : Section("SYNOPSIS")) {
        if (line == ".br") {
            forms.emplace_back();
            continue;
        }
        forms.back() += (forms.back().empty() ? "" : " ") + Plain(line);
    }
    Lines expected;
    for (const UsageForm& form : UsageForms()) expected.push_back("kelvo-cli " + FormText(form));
    EXPECT_EQ(forms, expected);
}

TEST(ManualPage, ItsOptionsAreThoseOfTheHelpInItsOrderWithTheirRanges) {
    const Lines lines = Section("OPTIONS");
    Lines terms;
    std::vector<std::string> entries;  // each option's lines after its term
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == ".TP") {
            terms.push_back(Plain(lines[++i]));
            entries.emplace_back();
        } else if (!entries.empty()) {
            entries.back() += Plain(lines[i]) + "\n";
        }
    }
    Lines expected;
    for (const OptionSpec& option : Options()) expected.push_back(OptionTerm(option));
    ASSERT_EQ(terms, expected);
    for (std::size_t i = 0; i < Options().size(); ++i) {
        if (const auto& range = Options()[i].range) {
            EXPECT_NE(entries[i].find(RangeText(*range)), std::string::npos)
                << terms[i] << " does not say " << RangeText(*range);
        }
    }
}

TEST(ManualPage, ItsDescriptionNamesEveryCommandWithOperands) {
    const Lines lines = Section("DESCRIPTION");
    for (const OperandCommand& command : OperandCommands()) {
        bool found = false;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            found = found || (lines[i] == ".TP" && Plain(lines[i + 1]) == command.word);
        EXPECT_TRUE(found) << command.word;
    }
}

}  // namespace
