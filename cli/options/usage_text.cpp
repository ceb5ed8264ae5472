// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/usage_text.h"

#include <sstream>
#include <vector>

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kHelpColumn = 22;  // where an option's help begins
constexpr char kProgram[] = "kelvo-cli ";

// Lays the pieces out after `start`, as many to a line as fit, the lines
// after the first starting with `indent` blanks.
std::string Wrapped(std::string start, const std::vector<std::string>& pieces, std::size_t indent) {
    std::string text;
    std::string line = std::move(start);
    bool empty = true;  // nothing but the line's start yet
    for (const std::string& piece : pieces) {
        if (!empty && line.size() + 1 + piece.size() > kWidth) {
            text += line + "\n";
            line = std::string(indent, ' ');
            empty = true;
        }
        if (!empty) line += ' ';
        line += piece;
        empty = false;
    }
    return text + line + "\n";
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "  --seconds N         run length ...", the help from column 22 on.
// A term too long for its column has its help start on the next line.
std::string Entry(const std::string& term, const std::string& help) {
    std::string start = "  " + term;
    std::string text;
    if (start.size() >= kHelpColumn) {
        text = start + "\n";
        start.clear();
    }
    start.resize(kHelpColumn, ' ');
    return text + Wrapped(start, Words(help), kHelpColumn);
}

// The form's words, then its options, required ones without brackets.
std::vector<std::string> Pieces(const UsageForm& form) {
    std::vector<std::string> pieces = {form.words};
    for (const OptionUse& use : form.options) {
        const std::string term = OptionTerm(*FindOption(use.name));
        pieces.push_back(use.required ? term : "[" + term + "]");
    }
    return pieces;
}

}  // namespace

std::string OptionTerm(const OptionSpec& option) {
    return option.valueName ? std::string(option.name) + " " + option.valueName : option.name;
}

std::string OptionHelp(const OptionSpec& option) {
    std::string help = option.help;
    const std::size_t at = help.find("%range");
    if (at != std::string::npos && option.range) help.replace(at, 6, RangeText(*option.range));
    return help;
}

std::string FormText(const UsageForm& form) {
    std::string text;
    for (const std::string& piece : Pieces(form)) text += (text.empty() ? "" : " ") + piece;
    return text;
}

std::string UsageText() {
    std::string text;
    for (const UsageForm& form : UsageForms()) {
        const std::string start = std::string(text.empty() ? "Usage: " : "       ") + kProgram;
        text += Wrapped(start, Pieces(form), start.size());
    }
    text += "\n";
    for (const OptionSpec& option : Options())
        text += Entry(OptionTerm(option), OptionHelp(option));
    text += "\n";
    for (const OperandCommand& command : OperandCommands())
        text += Entry(command.word, command.help);
    return text + "\n" + kUsageEpilogue;
}
