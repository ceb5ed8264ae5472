// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What a shell may offer after each word of a kelvo-cli command line, read
// from the option table so that the completion scripts follow it.

// What a value or an operand is completed with.
enum class Completes { Nothing, Words, Partitions, Files, SvgFiles, Folders, Categories };

struct CompletedValue {
    Completes kind = Completes::Nothing;
    std::vector<std::string> words;  // for Words: "auto", "all"
};

struct CompletedOption {
    std::string name;  // "--seconds"
    bool takesValue = false;
    CompletedValue value;
    std::string help;  // the --help line, one line
};

struct CompletedCommand {
    std::string word;                  // "cpu", "import", "--version"
    std::string help;                  // empty for the commands the help gives no line of their own
    std::vector<std::string> options;  // in the help's order
    CompletedValue operands;
};

struct CompletionModel {
    std::vector<CompletedCommand> commands;  // in the synopsis' order
    std::vector<CompletedOption> options;    // every option, in the help's order
    std::vector<std::string> categories;     // what `database` takes
};

// Throws std::runtime_error for a value or operand name that has no way of
// completion yet, so that a new one is given its way before the build passes.
CompletionModel BuildCompletionModel();

// The options of `model` that `command` takes, in the help's order.
std::vector<const CompletedOption*> OptionsOf(const CompletionModel& model,
                                              const CompletedCommand& command);
