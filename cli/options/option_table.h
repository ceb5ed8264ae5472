// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options/cli_options.h"
#include "platform/text/whole_number.h"

// kelvo-cli's commands and options, each declared once in option_table.cpp:
// the parser, the help and the check of the manual page all read them here.
// A new option is a row of Options(), named in the usage forms that take it.

struct OptionSpec {
    const char* name;       // with its dashes: "--seconds"
    const char* valueName;  // "N"; nullptr for a flag, which takes no value
    const char* help;       // one line, wrapped by the help; "%range" stands for RangeText
    std::optional<WholeNumberRange> range;
    // Stores the value (empty for a flag) into the options, or answers what is
    // wrong with it.
    std::string (*take)(const OptionSpec& option, const std::string& value, CliOptions& options);
};

// The options in the help's order.
const std::vector<OptionSpec>& Options();
// The option of that name (dashes included), if there is one.
const OptionSpec* FindOption(const std::string& name);
// "0 to 65535 (default 30)".
std::string RangeText(const WholeNumberRange& range);

// Who reads the arguments after the command's word: the tests (and all), the
// two database commands, compare, or nobody (the command stands alone).
enum class OptionSet { Tests, Import, Database, Compare, None };

struct OptionUse {
    OptionUse(const char* option, bool isRequired = false) : name(option), required(isRequired) {}
    const char* name;
    bool required;  // shown without brackets
};
inline OptionUse Required(const char* name) { return OptionUse(name, true); }

// One line of the help's synopsis: what follows "kelvo-cli", then its options.
// An option set takes every option that any of its forms shows. The lone
// commands close the synopsis, each on its line.
struct UsageForm {
    OptionSet set;
    const char* words;
    std::vector<OptionUse> options;
};

const std::vector<UsageForm>& UsageForms();

// The options that the set's forms show, in the order of Options().
std::vector<const OptionSpec*> OptionsOf(OptionSet set);

// The commands that take no arguments at all, and what each asks for.
struct LoneCommand {
    const char* word;
    CliCommand command;
    bool inSynopsis;
};
const std::vector<LoneCommand>& LoneCommands();

// The commands with operands: their word, their set, their help line and
// where their operands go (answering what is wrong with them, or nothing).
struct OperandCommand {
    const char* word;
    CliCommand command;
    OptionSet set;
    const char* help;
    std::string (*take)(std::vector<std::string> operands, CliOptions& options);
};
const std::vector<OperandCommand>& OperandCommands();

// The help's closing lines, as they stand.
extern const char kUsageEpilogue[];
