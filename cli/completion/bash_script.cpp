// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/completion/completion_scripts.h"

namespace {

// Needs nothing of the bash-completion package beyond bash itself, so that
// the script works wherever it is sourced.
const char kHelpers[] = R"(_kelvo_cli_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_kelvo_cli_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_kelvo_cli_svg_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$1"; compgen -f -X '!*.svg' -- "$1")
}

_kelvo_cli_folders() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$1")
}

# The letters that the kelvo-cli being completed offers on this machine now.
_kelvo_cli_partitions() {
    local program=${1/#\~/$HOME}
    "$program" partitions 2>/dev/null | sed -n 's/^\([C-Z]\):.*/\1/p'
}

)";

// The call that completes `cur` with a value or an operand of that kind.
std::string CompletionCall(const CompletedValue& value, const std::string& categories) {
    // There is no default case, so that a compiler that checks switches over enums can point out a
    // kind added later.
    switch (value.kind) {
        case Completes::Nothing:
            // The shell's no-op: COMPREPLY stays as empty as the script set it. ValueCases looks
            // for this very text to leave the call out, so the two have to change together.
            return ":";
        case Completes::Words:
            return "_kelvo_cli_words \"" + Joined(value.words) + "\" \"$cur\"";
        case Completes::Partitions:
            // The substitution goes into the script as text and runs at each completion, unlike
            // the word lists, which are fixed when the script is made. COMP_WORDS[0] is the
            // program as the user typed it, so a leading ~ is still there for the helper to
            // expand.
            return "_kelvo_cli_words \"$(_kelvo_cli_partitions \"${COMP_WORDS[0]}\")\" \"$cur\"";
        case Completes::Files:
            return "_kelvo_cli_files \"$cur\"";
        case Completes::SvgFiles:
            return "_kelvo_cli_svg_files \"$cur\"";
        case Completes::Folders:
            return "_kelvo_cli_folders \"$cur\"";
        case Completes::Categories:
            return "_kelvo_cli_words \"" + categories + "\" \"$cur\"";
    }
    return ":";
}

// What a command's operands are completed with, by the name CommandCases gives their kind.
std::string OperandCases(const CompletionModel& model) {
    std::string text;
    for (const CompletedValue* operands : OperandKinds(model))
        text += std::string("            ") + KindName(operands->kind) + ") " +
                CompletionCall(*operands, Joined(model.categories)) + " ;;\n";
    return text;
}

// The commands that take options or operands; the others complete nothing.
std::string CommandCases(const CompletionModel& model) {
    std::vector<CaseArm> arms;
    for (const CompletedCommand& command : model.commands) {
        // A command left out here falls to the script's last arm, `*) return`, with nothing
        // offered.
        if (command.options.empty() && command.operands.kind == Completes::Nothing) continue;
        std::string body = "            options=\"" + Joined(command.options) + "\"\n";
        // Without this line `operands` keeps the empty value the script declares, and its test for
        // a non-empty `$operands` then sends every word to the option list, even one that does not
        // start with a dash.
        if (command.operands.kind != Completes::Nothing)
            body += std::string("            operands=") + KindName(command.operands.kind) + "\n";
        AddArm(arms, command.word, body);
    }
    std::string text;
    for (const CaseArm& arm : arms)
        text += "        " + PatternsOf(arm) + ")\n" + arm.body + "            ;;\n";
    return text;
}

// The arms that complete the value after an option. One without a value gets no arm, so the script
// goes on past the case to operands and options, as it should after a plain flag.
std::string ValueCases(const CompletionModel& model) {
    std::vector<CaseArm> arms;
    for (const CompletedOption& option : model.options)
        if (option.takesValue)
            AddArm(arms, option.name, CompletionCall(option.value, Joined(model.categories)));
    std::string text;
    // Each arm ends in `return`, or the code after the case would replace the value's completions
    // with operands or options. A body of ":" is dropped and leaves the bare `return`: after an
    // option that takes a number, nothing is offered.
    for (const CaseArm& arm : arms)
        text += "            " + PatternsOf(arm) + ") " + (arm.body == ":" ? "" : arm.body + "; ") +
                "return ;;\n";
    return text;
}

// Offered for the first word after the program; the commands that CommandCases leaves out are
// among them.
std::string FirstWords(const CompletionModel& model) {
    std::vector<std::string> words;
    for (const CompletedCommand& command : model.commands) words.push_back(command.word);
    return Joined(words);
}

}  // namespace

// The script settles the word before the cursor first, then the command, then what to offer. For
// `kelvo-cli COMMAND --save=ab` bash counts five words, with COMP_CWORD 4 and `at` 3: `prev` is
// "=" and is replaced by word 2, `--save`. With the cursor right after the "=", `cur` is emptied
// and `prev` is `--save` already. An option's value is tried before the operands, as a value need
// not start with a dash either, and only for options that the command itself takes.
std::string BashScript(const CompletionModel& model) {
    return std::string("# ") + kGeneratedNote + "\n" + kHelpers +
           "_kelvo_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    local at=$((COMP_CWORD - 1)) options= operands=\n"
           "    COMPREPLY=()\n"
           "    # bash splits \"--save=FILE\" at the \"=\", which is a word of its own.\n"
           "    [ \"$cur\" = \"=\" ] && cur=\n"
           "    [ \"$prev\" = \"=\" ] && prev=${COMP_WORDS[at - 1]}\n"
           "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "        _kelvo_cli_words \"" +
           FirstWords(model) +
           "\" \"$cur\"\n"
           "        return\n"
           "    fi\n"
           "    case ${COMP_WORDS[1]} in\n" +
           CommandCases(model) +
           "        *) return ;;\n"
           "    esac\n"
           "    if [[ \" $options \" == *\" $prev \"* ]]; then\n"
           "        case $prev in\n" +
           ValueCases(model) +
           "        esac\n"
           "    fi\n"
           "    if [[ $cur != -* && -n $operands ]]; then\n"
           "        case $operands in\n" +
           OperandCases(model) +
           "        esac\n"
           "    else\n"
           "        _kelvo_cli_words \"$options\" \"$cur\"\n"
           "    fi\n"
           "}\n"
           "complete -F _kelvo_cli kelvo-cli\n";
}
