// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/database_arguments.h"

namespace {

// Turns the words of an import or database command into CliOptions, or into an error text without
// options. ParseDatabaseCommand walks the arguments with one index, which TakeDataFolder moves
// past whatever it consumes. Operands are gathered during the walk and counted after it, since
// options may stand between them. The first mistake ends the parse.
ParsedArguments Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// Takes the value of --data-dir, inline or as the next argument.
std::string TakeDataFolder(const std::vector<std::string>& arguments, std::size_t& next,
                           CliOptions& options) {
    const std::string& argument = arguments[next++];
    if (options.dataFolder) return "--data-dir is given twice";
    std::string value;
    // The option's name is 10 characters long, so a longer argument has the "=" at index 10 and
    // its value from 11: "--data-dir=/x" gives "/x".
    if (argument.size() > 10) {
        value = argument.substr(11);
    } else {
        if (next >= arguments.size()) return "--data-dir needs a value";
        value = arguments[next++];
    }
    // Catches both "--data-dir=" with nothing behind it and an empty next argument.
    if (value.empty()) return "--data-dir needs a path";
    options.dataFolder = value;
    return {};
}

}  // namespace

ParsedArguments ParseDatabaseCommand(const std::vector<std::string>& arguments) {
    CliOptions options;
    // Reads the first argument unchecked, so the list must not be empty; a name other than import
    // is taken as database.
    const bool import = arguments[0] == "import";
    options.command = import ? CliCommand::Import : CliCommand::Database;
    std::vector<std::string> operands;
    bool onlyOperands = false;
    for (std::size_t next = 1; next < arguments.size();) {
        const std::string& argument = arguments[next];
        // An empty argument counts as an operand, while a lone "-" ends up as an unknown option.
        if (onlyOperands || argument.empty() || argument[0] != '-') {
            operands.push_back(argument);
            ++next;
        } else if (argument == "--") {
            onlyOperands = true;
            ++next;
        } else if (argument == "--data-dir" || argument.rfind("--data-dir=", 0) == 0) {
            std::string error = TakeDataFolder(arguments, next, options);
            if (!error.empty()) return Fail(std::move(error));
        } else if (!import && argument == "--json") {
            if (options.json) return Fail("--json is given twice");
            options.json = true;
            ++next;
        } else {
            return Fail("unknown option for " + arguments[0] + ": " + argument);
        }
    }
    if (import) {
        if (operands.empty()) return Fail("import needs at least one results file");
        options.importFiles = std::move(operands);
    } else {
        if (operands.size() != 1) return Fail("database takes one category: cpu, fpu, 2d or hdd");
        options.databaseCategory = operands[0];
    }
    return {options, {}};
}
