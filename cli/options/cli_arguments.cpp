// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/cli_arguments.h"

#include <getopt.h>

#include <set>

#include "bench/kind_descriptor.h"
#include "cli/options/option_rules.h"
#include "cli/options/option_table.h"

namespace {

ParsedArguments Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// "--help" anywhere before a "--" asks for the help, whatever else the line holds.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help") return true;
    }
    return false;
}

bool IsTestWord(const std::string& word) { return word == "all" || FindTest(word).has_value(); }

// A second test named after the first.
std::string SecondTestMessage(const std::string& first, const std::string& second) {
    if (first == second) return first + " is named twice";
    if (first == "all" || second == "all")
        return "all runs every test: it cannot go with " + (first == "all" ? second : first);
    return "one test at a time: " + first + " and " + second +
           " were both named; use all for every test";
}

// "--name" of "--name=value".
std::string NameOf(const std::string& argument) { return argument.substr(0, argument.find('=')); }

// Reads the arguments after the command's word with getopt_long, in their
// order, over the options of one set. The first problem ends the reading.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& arguments, OptionSet set)
        : arguments_(arguments), options_(OptionsOf(set)), tests_(set == OptionSet::Tests) {
        for (std::string& argument : argv_) pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
        for (std::size_t i = 0; i < options_.size(); ++i) {
            const int hasArg = options_[i]->valueName ? required_argument : no_argument;
            table_.push_back({options_[i]->name + 2, hasArg, nullptr, kFirstOption + int(i)});
        }
        table_.push_back({nullptr, 0, nullptr, 0});
    }
    OptionReader(const OptionReader&) = delete;  // pointers_ point into argv_
    OptionReader& operator=(const OptionReader&) = delete;

    // Fills in the options and collects the operands; answers the error
    // message, empty when every argument was understood.
    std::string Read(CliOptions& options, std::vector<std::string>& operands) {
        const int argc = static_cast<int>(arguments_.size());
        optind = 0;  // starts the scanner afresh
        opterr = 0;
        for (;;) {
            const int at = optind == 0 ? 1 : optind;
            // "-": every argument in its turn; ":": a missing value answers ':'.
            const int found = getopt_long(argc, pointers_.data(), "-:", table_.data(), nullptr);
            if (found == -1) return Rest(at, operands);
            const std::string& argument = arguments_[static_cast<std::size_t>(at)];
            std::string error =
                found == 1 ? Operand(argument, operands) : Option(found, argument, options);
            if (!error.empty()) return error;
        }
    }

private:
    static constexpr int kFirstOption = 256;

    // After a "--", the tests take nothing; the other sets take operands.
    std::string Rest(int at, std::vector<std::string>& operands) const {
        if (static_cast<std::size_t>(at) >= arguments_.size()) return {};
        if (tests_) return Unknown("--");
        operands.insert(operands.end(), arguments_.begin() + at + 1, arguments_.end());
        return {};
    }

    std::string Operand(const std::string& argument, std::vector<std::string>& operands) const {
        if (tests_) {
            if (NameOf(argument) == argument && IsTestWord(argument))
                return SecondTestMessage(arguments_[0], argument);
            return Unknown(argument);
        }
        if (argument == "-") return Unknown(argument);
        operands.push_back(argument);
        return {};
    }

    std::string Option(int found, const std::string& argument, CliOptions& options) {
        // A missing value answers ':' and a flag given one '?', with the option in optopt.
        const OptionSpec* option = Exact(found == ':' || found == '?' ? optopt : found, argument);
        if (found == '?')
            return tests_ && option ? std::string(option->name) + " takes no value"
                                    : Unknown(argument);
        if (!option) return Unknown(argument);
        if (!given_.insert(option).second) return std::string(option->name) + " is given twice";
        if (found == ':') return std::string(option->name) + " needs a value";
        return option->take(*option, option->valueName ? optarg : "", options);
    }

    // The option of getopt_long's answer, when the argument spells its whole
    // name: getopt_long also takes a name's beginning, which kelvo-cli does not.
    const OptionSpec* Exact(int found, const std::string& argument) const {
        const int index = found - kFirstOption;
        if (index < 0 || index >= static_cast<int>(options_.size())) return nullptr;
        const OptionSpec* option = options_[static_cast<std::size_t>(index)];
        return NameOf(argument) == option->name ? option : nullptr;
    }

    // The tests name the option alone, the database commands the whole argument.
    std::string Unknown(const std::string& argument) const {
        if (tests_) return "unknown option: " + NameOf(argument);
        return "unknown option for " + arguments_[0] + ": " + argument;
    }

    const std::vector<std::string>& arguments_;
    std::vector<const OptionSpec*> options_;
    bool tests_;
    std::vector<std::string> argv_{arguments_};  // getopt_long's own copy
    std::vector<char*> pointers_;
    std::vector<option> table_;
    std::set<const OptionSpec*> given_;
};

const OperandCommand* FindOperandCommand(const std::string& word) {
    for (const OperandCommand& command : OperandCommands())
        if (word == command.word) return &command;
    return nullptr;
}

ParsedArguments Finished(CliOptions options, std::string error) {
    if (!error.empty()) return Fail(std::move(error));
    return {std::move(options), {}};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Fail("no test given");
    const std::string& first = arguments[0];
    CliOptions options;
    if (AsksForHelp(arguments)) {
        options.command = CliCommand::Help;
        return {options, {}};
    }
    for (const LoneCommand& lone : LoneCommands()) {
        if (first != lone.word) continue;
        if (arguments.size() > 1) return Fail(first + " takes no further arguments");
        options.command = lone.command;
        return {options, {}};
    }
    std::vector<std::string> operands;
    if (const OperandCommand* command = FindOperandCommand(first)) {
        options.command = command->command;
        std::string error = OptionReader(arguments, command->set).Read(options, operands);
        if (error.empty()) error = command->take(std::move(operands), options);
        return Finished(std::move(options), std::move(error));
    }
    const std::optional<TestKind> test = FindTest(first);
    if (!test && first != "all") return Fail("unknown test or command: " + first);
    if (test)
        options.test = *test;
    else
        options.command = CliCommand::All;
    std::string error = OptionReader(arguments, OptionSet::Tests).Read(options, operands);
    if (error.empty()) error = OptionConflict(options);
    return Finished(std::move(options), std::move(error));
}
