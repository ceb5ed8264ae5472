// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/completion/completion_model.h"

// The completion script of each shell, as its Debian package looks for it:
// bash's in completions/kelvo-cli, zsh's as _kelvo-cli, fish's as kelvo-cli.fish.
std::string BashScript(const CompletionModel& model);
std::string ZshScript(const CompletionModel& model);
std::string FishScript(const CompletionModel& model);

// The words joined by one space each.
std::string Joined(const std::vector<std::string>& words);

// The first line of every script: it is made, not written by hand.
extern const char kGeneratedNote[];

// A shell word naming the kind: "files", "categories".
const char* KindName(Completes kind);

// The operands of each kind that some command takes, once each, in the commands' order.
std::vector<const CompletedValue*> OperandKinds(const CompletionModel& model);

// The arms of a shell's case statement: patterns whose bodies are the same
// share one arm, "cpu | fpu)", in the order of their first pattern.
struct CaseArm {
    std::vector<std::string> patterns;
    std::string body;
};
void AddArm(std::vector<CaseArm>& arms, const std::string& pattern, const std::string& body);
// "cpu | fpu"
std::string PatternsOf(const CaseArm& arm);
