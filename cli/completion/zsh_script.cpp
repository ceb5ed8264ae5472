// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/completion/completion_scripts.h"

namespace {

// Generates the zsh completion function as text, with the shell logic fixed in ZshScript and the
// case arms and arrays filled in from the model. In the script, the command's arm sets `options`
// and `operands`; a value for the previous option is tried first, then operands, then option
// names. Arms with equal bodies are merged through AddArm.
std::string SingleQuoted(const std::string& text) {
    std::string quoted = "'";
    // A quote cannot be escaped inside zsh's single quotes, so it closes them, adds an escaped
    // quote and opens them again: "it's" becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// "name:help" for _describe, where a colon in the name would end it.
std::string Described(const std::string& name, const std::string& help) {
    std::string text;
    for (char c : name) text += c == ':' ? std::string("\\:") : std::string(1, c);
    return SingleQuoted(help.empty() ? text : text + ":" + help);
}

// Returns shell code that runs when the user completes a word, not while the script is made.
// Callers append "; return" to it, so it has to fit on one line.
std::string CompletionCall(const CompletedValue& value, const std::string& categories) {
    switch (value.kind) {
        case Completes::Nothing:
            return "_message value";
        case Completes::Words:
            return "compadd -- " + Joined(value.words);
        case Completes::Partitions:
            // `words[1]` is the program as typed, and its `~` flag lets a leading tilde expand.
            // sed turns a line starting "D:" into "D" and drops lines that do not match; `(f)`
            // splits the result at line ends.
            return "compadd -- ${(f)\"$(${~words[1]} partitions 2>/dev/null | sed -n "
                   "'s/^\\([C-Z]\\):.*/\\1/p')\"}";
        case Completes::Files:
            return "_files";
        case Completes::SvgFiles:
            return "_files -g '*.svg'";
        case Completes::Folders:
            return "_directories";
        case Completes::Categories:
            return "compadd -- " + categories;
    }
    return "return 1";
}

std::string FirstWords(const CompletionModel& model) {
    std::string text;
    for (const CompletedCommand& command : model.commands)
        text += "        " + Described(command.word, command.help) + "\n";
    return text;
}

// The commands that take options or operands; the others complete nothing.
std::string CommandCases(const CompletionModel& model) {
    std::vector<CaseArm> arms;
    for (const CompletedCommand& command : model.commands) {
        // A command skipped here falls to the `*) return 1` arm that ZshScript writes last.
        if (command.options.empty() && command.operands.kind == Completes::Nothing) continue;
        std::string body = "        options=(\n";
        for (const CompletedOption* option : OptionsOf(model, command))
            body += "            " + Described(option->name, option->help) + "\n";
        body += "        )\n";
        // Without this line `operands` keeps the empty value ZshScript gives it, and no arm of
        // OperandCases matches.
        if (command.operands.kind != Completes::Nothing)
            body += std::string("        operands=") + KindName(command.operands.kind) + "\n";
        // The body is complete before it is added, as commands share an arm only when their
        // options, help and operand kind give the same text.
        AddArm(arms, command.word, body);
    }
    std::string text;
    for (const CaseArm& arm : arms)
        text += "    " + PatternsOf(arm) + ")\n" + arm.body + "        ;;\n";
    return text;
}

// What a command's operands are completed with, by the name CommandCases gives their kind.
std::string OperandCases(const CompletionModel& model) {
    std::string text;
    for (const CompletedValue* operands : OperandKinds(model))
        text += std::string("        ") + KindName(operands->kind) + ") " +
                CompletionCall(*operands, Joined(model.categories)) + "; return ;;\n";
    return text;
}

// Options that take no value get no arm, so after one of them the script goes on to operands and
// option names.
std::string ValueCases(const CompletionModel& model) {
    std::vector<CaseArm> arms;
    for (const CompletedOption& option : model.options)
        if (option.takesValue)
            AddArm(arms, option.name, CompletionCall(option.value, Joined(model.categories)));
    std::string text;
    for (const CaseArm& arm : arms)
        text += "        " + PatternsOf(arm) + ") " + arm.body + "; return ;;\n";
    return text;
}

}  // namespace

// `#compdef` has to be the very first line, where zsh's completion system looks for it, so the
// note comes second. For "--save=FILE" the script sets `prev` to "--save", and compset hides
// everything up to the "=" from matching. The `(I)` lookup gives 0 when `prev` is not among this
// command's options, with or without ":help" after the name, so values are offered only for
// options the command takes.
std::string ZshScript(const CompletionModel& model) {
    return std::string("#compdef kelvo-cli\n# ") + kGeneratedNote +
           "\n"
           "local cur=${words[CURRENT]} prev=${words[CURRENT-1]}\n"
           "local -a commands options\n"
           "if (( CURRENT == 2 )); then\n"
           "    commands=(\n" +
           FirstWords(model) +
           "    )\n"
           "    _describe -t commands 'kelvo-cli command' commands\n"
           "    return\n"
           "fi\n"
           "local operands=\n"
           "case ${words[2]} in\n" +
           CommandCases(model) +
           "    *) return 1 ;;\n"
           "esac\n"
           "# \"--save=FILE\" is one word: its value is completed after the \"=\".\n"
           "if [[ $cur == --*=* ]]; then\n"
           "    prev=${cur%%=*}\n"
           "    compset -P '*='\n"
           "fi\n"
           "if (( ${options[(I)${prev}(|:*)]} )); then\n"
           "    case $prev in\n" +
           ValueCases(model) +
           "    esac\n"
           "fi\n"
           "if [[ $cur != -* ]]; then\n"
           "    case $operands in\n" +
           OperandCases(model) +
           "    esac\n"
           "fi\n"
           "_describe -t options option options\n";
}
