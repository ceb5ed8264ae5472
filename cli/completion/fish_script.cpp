// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/completion/completion_scripts.h"

namespace {

// Builds the fish completion script as one string: a fixed block of helper functions, then
// `complete` lines for the first word, the options and the operands. The generated lines each
// carry a `-n` condition that calls a helper of this block by name, so renaming a helper means
// changing the generators too. Help texts, conditions and word lists pass through Quoted before
// they enter the script.
const char kHelpers[] =
    R"(# The letters that the kelvo-cli being completed offers on this machine now.
function __kelvo_cli_partitions
    set -l program (commandline -opc)[1]
    command $program partitions 2>/dev/null | string replace -rf '^([C-Z]):.*' '$1'
end

function __kelvo_cli_first
    test (count (commandline -opc)) -eq 1
end

# True when the word after kelvo-cli is one of those given.
function __kelvo_cli_command
    set -l tokens (commandline -opc)
    set -q tokens[2]; and contains -- $tokens[2] $argv
end

complete -c kelvo-cli -f
)";

// Within fish's single quotes only the quote and the backslash need escaping: "it's" becomes
// 'it\'s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// complete's switches for a value, or for operands, of that kind.
std::string Switches(const CompletedValue& value, const std::string& categories) {
    // In fish, -x means that a value must follow and that no file names are offered, while -r with
    // -F requires a value and offers files.
    switch (value.kind) {
        case Completes::Nothing:
            return "-x";
        case Completes::Words:
            return "-x -a " + Quoted(Joined(value.words));
        case Completes::Partitions:
            return "-x -a '(__kelvo_cli_partitions)'";
        case Completes::Files:
            return "-r -F";
        case Completes::SvgFiles:
            return "-x -a '(__fish_complete_suffix .svg)'";
        case Completes::Folders:
            return "-x -a '(__fish_complete_directories)'";
        case Completes::Categories:
            return "-x -a " + Quoted(categories);
    }
    return "-x";
}

// The leading space lets the result be appended straight to a line; an empty help adds nothing.
std::string Described(const std::string& help) { return help.empty() ? "" : " -d " + Quoted(help); }

std::string FirstWords(const CompletionModel& model) {
    std::string text;
    for (const CompletedCommand& command : model.commands) {
        // A word such as "--version" is declared as a long option, "-l version", and a plain one
        // such as "cpu" as an argument, "-a cpu".
        const bool option = command.word.compare(0, 2, "--") == 0;
        text += "complete -c kelvo-cli -n __kelvo_cli_first " +
                (option ? "-l " + command.word.substr(2) : "-a " + command.word) +
                Described(command.help) + "\n";
    }
    return text;
}

std::string OptionLines(const CompletionModel& model) {
    std::string text;
    for (const CompletedOption& option : model.options) {
        std::vector<std::string> takers;
        for (const CompletedCommand& command : model.commands)
            for (const std::string& name : command.options)
                if (name == option.name) takers.push_back(command.word);
        // Without takers the condition would list no commands and could never hold.
        if (takers.empty()) continue;
        // One line serves all takers: an option of cpu and fpu gets the condition
        // '__kelvo_cli_command cpu fpu'. `-l` wants the name without its two dashes.
        text += "complete -c kelvo-cli -n " + Quoted("__kelvo_cli_command " + Joined(takers)) +
                " -l " + option.name.substr(2);
        if (option.takesValue) text += " " + Switches(option.value, Joined(model.categories));
        text += Described(option.help) + "\n";
    }
    return text;
}

std::string OperandLines(const CompletionModel& model) {
    std::string text;
    for (const CompletedCommand& command : model.commands) {
        if (command.operands.kind == Completes::Nothing) continue;
        // The value's switches, less the one that says a value follows.
        std::string switches = Switches(command.operands, Joined(model.categories));
        // Cuts through the first space, so "-x -a 'auto all'" leaves "-a 'auto all'".
        switches.erase(0, switches.find(' ') + 1);
        // -F brings file names back, which the helper block's `complete -c kelvo-cli -f` turns off
        // for the whole command.
        if (command.operands.kind == Completes::Files) switches = "-F";
        text += "complete -c kelvo-cli -n " + Quoted("__kelvo_cli_command " + command.word) + " " +
                switches + "\n";
    }
    return text;
}

}  // namespace

std::string FishScript(const CompletionModel& model) {
    return std::string("# ") + kGeneratedNote + "\n" + kHelpers + FirstWords(model) +
           OptionLines(model) + OperandLines(model);
}
