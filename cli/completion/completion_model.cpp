// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/completion/completion_model.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "bench/kind_descriptor.h"
#include "cli/options/option_table.h"
#include "cli/options/usage_text.h"

namespace {

// Builds the one model that the bash, zsh and fish scripts are written from, out of the tables
// behind the command line's own help. The synopsis forms give the commands with their options and
// operands, and the option table then gives the order of those options and what their values are.
// A placeholder without a known way to complete it throws, which ends the generator with an error
// instead of writing a script with a gap.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
    return pieces;
}

// A piece without a capital is a word to type as it stands: "auto" is one, while "N" and
// "FILE.svg" are placeholders. The parameter is unsigned because isupper is undefined for negative
// characters.
bool IsLiteral(const std::string& piece) {
    return std::none_of(piece.begin(), piece.end(),
                        [](unsigned char c) { return std::isupper(c) != 0; });
}

// A placeholder of the help ("FILE", "LETTER") as the shell completes it.
Completes KindOf(const std::string& placeholder) {
    static const std::vector<std::pair<std::string, Completes>> kinds = {
        {"N", Completes::Nothing},          {"PCT", Completes::Nothing},
        {"LETTER", Completes::Partitions},  {"FILE", Completes::Files},
        {"BASE", Completes::Files},         {"NEW", Completes::Files},
        {"FILE.svg", Completes::SvgFiles},  {"DIR", Completes::Folders},
        {"CATEGORY", Completes::Categories}};
    for (const auto& [name, kind] : kinds)
        if (name == placeholder) return kind;
    throw std::runtime_error("the completion has no way to complete " + placeholder);
}

// "N|auto": a number, or the word auto; "FILE...": files.
CompletedValue ValueOf(const std::string& placeholder) {
    std::string name = placeholder;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0)
        name.resize(name.size() - 3);
    CompletedValue value;
    for (const std::string& piece : Split(name, '|')) {
        if (IsLiteral(piece)) {
            // A word wins on either side of the bar: "N|auto" goes from Nothing to Words, and
            // "auto|N" stays at Words by the check below.
            value.kind = Completes::Words;
            value.words.push_back(piece);
        } else {
            const Completes kind = KindOf(piece);  // known, even beside a word
            if (value.kind != Completes::Words) value.kind = kind;
        }
    }
    return value;
}

// Finds the command or appends it, which keeps the order of first appearance. The reference points
// into the vector, so it holds only until the next command is added.
CompletedCommand& CommandOf(std::vector<CompletedCommand>& commands, const std::string& word) {
    for (CompletedCommand& command : commands)
        if (command.word == word) return command;
    commands.push_back({word, {}, {}, {}});
    return commands.back();
}

// The options a command takes: those of every synopsis form it appears in.
void AddForm(std::vector<CompletedCommand>& commands, const UsageForm& form) {
    const std::vector<std::string> words = Split(form.words, ' ');
    // The first word of a form may name several commands, "a|b", and each gets all of the form's
    // options. at() throws for a form without words.
    for (const std::string& word : Split(words.at(0), '|')) {
        CompletedCommand& command = CommandOf(commands, word);
        for (const OptionUse& use : form.options)
            if (std::find(command.options.begin(), command.options.end(), use.name) ==
                command.options.end())
                command.options.push_back(use.name);
        // Only the second word is read as the operand. A later form that has one replaces an
        // earlier form's; a form without one leaves it alone.
        if (words.size() > 1) command.operands = ValueOf(words[1]);
    }
}

// Walks the option table rather than the names, so a name that the table lacks drops out.
void SortByHelpOrder(std::vector<std::string>& names) {
    std::vector<std::string> sorted;
    for (const OptionSpec& option : Options())
        if (std::find(names.begin(), names.end(), option.name) != names.end())
            sorted.push_back(option.name);
    names = std::move(sorted);
}

}  // namespace

CompletionModel BuildCompletionModel() {
    CompletionModel model;
    for (const UsageForm& form : UsageForms()) AddForm(model.commands, form);
    // Runs after all forms are in, since a command can gather options from several of them.
    for (CompletedCommand& command : model.commands) {
        SortByHelpOrder(command.options);
        for (const OperandCommand& operand : OperandCommands())
            if (command.word == operand.word) command.help = operand.help;
    }
    for (const OptionSpec& option : Options()) {
        CompletedOption completed{option.name, option.valueName != nullptr, {}, OptionHelp(option)};
        // A null valueName marks a flag, and ValueOf must not see it: a std::string cannot be made
        // from a null pointer.
        if (option.valueName) completed.value = ValueOf(option.valueName);
        model.options.push_back(std::move(completed));
    }
    for (const KindDescriptor& kind : KindDescriptors()) model.categories.push_back(kind.cliName);
    return model;
}

// The pointers lead into `model.options`, so the model has to outlive them unchanged. The order is
// the model's, whatever order the command lists its names in.
std::vector<const CompletedOption*> OptionsOf(const CompletionModel& model,
                                              const CompletedCommand& command) {
    std::vector<const CompletedOption*> options;
    for (const CompletedOption& option : model.options)
        if (std::find(command.options.begin(), command.options.end(), option.name) !=
            command.options.end())
            options.push_back(&option);
    return options;
}
