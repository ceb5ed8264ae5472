// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "cli/completion/completion_scripts.h"

// Holds the text and grouping helpers for the script generators: joining words, naming kinds,
// collecting operand kinds and merging case arms. AddArm gathers patterns into arms and PatternsOf
// then prints each arm's left side. The note has no comment sign of its own, so a generator puts
// one before it.
const char kGeneratedNote[] =
    "Completion for kelvo-cli, made from its option table by kelvo-completions: edit that, not "
    "this.";

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The zsh script uses these names both as the value of `operands` and as case patterns, so each
// has to stay a single, distinct shell word.
const char* KindName(Completes kind) {
    switch (kind) {
        case Completes::Nothing:
            return "nothing";
        case Completes::Words:
            return "words";
        case Completes::Partitions:
            return "partitions";
        case Completes::Files:
            return "files";
        case Completes::SvgFiles:
            return "svg-files";
        case Completes::Folders:
            return "folders";
        case Completes::Categories:
            return "categories";
    }
    return "nothing";
}

// The pointers refer into `model`, so they hold only while it lives and its commands are not
// changed.
std::vector<const CompletedValue*> OperandKinds(const CompletionModel& model) {
    std::vector<const CompletedValue*> kinds;
    for (const CompletedCommand& command : model.commands) {
        const Completes kind = command.operands.kind;
        const bool known = std::any_of(kinds.begin(), kinds.end(),
                                       [kind](const CompletedValue* v) { return v->kind == kind; });
        if (kind != Completes::Nothing && !known) kinds.push_back(&command.operands);
    }
    return kinds;
}

// Bodies are compared as exact text. Adding cpu with body A, mem with B and fpu with A gives two
// arms: "cpu | fpu", then "mem".
void AddArm(std::vector<CaseArm>& arms, const std::string& pattern, const std::string& body) {
    for (CaseArm& arm : arms)
        if (arm.body == body) {
            arm.patterns.push_back(pattern);
            return;
        }
    arms.push_back({{pattern}, body});
}

std::string PatternsOf(const CaseArm& arm) {
    std::string text;
    for (const std::string& pattern : arm.patterns) text += (text.empty() ? "" : " | ") + pattern;
    return text;
}
