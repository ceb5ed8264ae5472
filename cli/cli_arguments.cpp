// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_arguments.h"

#include <cctype>

#include "cli/copies_count.h"
#include "cli/database_arguments.h"

namespace {

// The largest run length the run state holds: larger ones are refused rather
// than cut to their low 16 bits.
constexpr unsigned long kMaxSeconds = 65535;

// Named arrays rather than plain literals, because FileOf takes the option name as a template
// argument and a string literal cannot be one. ParseOne compares against its own spelling of the
// same names, so a rename has to be made in both places.
constexpr char kOpenMetrics[] = "--openmetrics";
constexpr char kDataDir[] = "--data-dir";

// Leaves the options empty, which is how RunCli tells a refusal from a parsed call.
ParsedArguments Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// Takes plain digits only, so "-5", "+5" and " 5" are refused while "007" gives 7. RunsOf uses it
// too, for its digit check, and then applies a narrower range.
std::optional<std::uint16_t> ParseSeconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    unsigned long value = 0;
    for (char c : text) {
        // The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte
        // can be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Checked at each digit, so value cannot wrap however long the text is. "65536" passes
        // 6553, reaches 65536 on the last digit and is refused.
        if (value > kMaxSeconds) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// "D", "d" or "D:".
std::optional<char> ParsePartition(const std::string& text) {
    // Two characters pass only when the second is a colon: "D:" is taken, "DD" and "D:/" are not.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[1] != ':'))
        return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // Runs after the upper-casing, so "c:" gives 'C'. A and B are refused.
    if (letter < 'C' || letter > 'Z') return std::nullopt;
    return letter;
}

// Splits "--name=value"; a bare "--name" takes the next argument as its value.
struct Option {
    std::string name;
    // Empty for a bare "--save", but an empty string for "--save=". ParseValued depends on the
    // difference: the second form never takes the next argument, and its empty value goes on to
    // the converter.
    std::optional<std::string> inlineValue;
};

Option SplitOption(const std::string& argument) {
    // Cuts at the first '=', so a value may hold more of them: "--save=a=b" gives the name
    // "--save" and the value "a=b".
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// "--help" anywhere before a "--" asks for the help, whatever else the line holds.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Arguments after "--" are left alone, so a "--help" there can still be an operand.
        if (argument == "--") return false;
        if (argument == "--help") return true;
    }
    return false;
}

// Has to accept the same words as ParseArguments does for the first argument: those FindTest
// knows, and "all".
bool IsTestWord(const std::string& word) { return word == "all" || FindTest(word).has_value(); }

// A second test named after the first.
std::string SecondTestMessage(const std::string& first, const std::string& second) {
    // Tested before the "all" case, so "all all" is reported as a repeat.
    if (first == second) return first + " is named twice";
    if (first == "all" || second == "all")
        return "all runs every test: it cannot go with " + (first == "all" ? second : first);
    return "one test at a time: " + first + " and " + second +
           " were both named; use all for every test";
}

// Fills the caller's options in place while walking the arguments after the test's name. After an
// error the options may be half filled, and ParseArguments then drops them.
class RunParser {
public:
    RunParser(const std::vector<std::string>& arguments, CliOptions& options)
        : arguments_(arguments), options_(options) {}

    // The error message, empty when every option was understood.
    std::string ParseOptions() {
        // Starts at 1 because index 0 is the test's name. The loop header has no increment: one
        // pass uses one argument, or two when ParseValued takes a separate value. With "cpu
        // --seconds 10 --json", next_ goes from 1 to 3 in the first pass.
        for (next_ = 1; next_ < arguments_.size();) {
            const Option option = SplitOption(arguments_[next_++]);
            std::string error = ParseOne(option);
            if (!error.empty()) return error;
        }
        // The checks across options wait until the loop is done, so the order in which the user
        // wrote them makes no difference.
        const bool all = options_.command == CliCommand::All;
        // "all" has to be excused by its command, since ParseArguments sets no test for it.
        if (options_.partition && options_.test != TestKind::Hdd && !all)
            return "--partition applies to the hdd test only";
        if (options_.saveFile && all) return "--save applies to a single test, not to all";
        if (all && (options_.copies || options_.scaling))
            return "--copies and --scaling apply to the cpu and fpu tests, not to all";
        if (options_.runs && (options_.copies || options_.scaling))
            return "--runs repeats a single run: it cannot go with --copies or --scaling";
        return CopiesConflict(options_);
    }

private:
    // Handles one option and returns its error, or an empty string when it was taken. Flags come
    // first, then options with a value, then the words that are no option at all.
    std::string ParseOne(const Option& option) {
        if (option.name == "--json" || option.name == "--compare" || option.name == "--scaling") {
            // "--json=" is refused as well: its inline value is empty but present.
            if (option.inlineValue) return option.name + " takes no value";
            // The last branch stands for --scaling without testing for it, so a new flag needs a
            // branch here as well as its name in the condition above.
            bool& flag = option.name == "--json"      ? options_.json
                         : option.name == "--compare" ? options_.compare
                                                      : options_.scaling;
            if (flag) return option.name + " is given twice";
            flag = true;
            return {};
        }
        if (option.name == "--seconds") return ParseValued(option, options_.seconds, SecondsOf);
        if (option.name == "--partition")
            return ParseValued(option, options_.partition, PartitionOf);
        if (option.name == "--save") return ParseValued(option, options_.saveFile, SaveFileOf);
        if (option.name == "--openmetrics")
            return ParseValued(option, options_.openMetricsFile, FileOf<kOpenMetrics>);
        if (option.name == "--data-dir")
            return ParseValued(option, options_.dataFolder, FileOf<kDataDir>);
        if (option.name == "--copies") return ParseValued(option, options_.copies, CopiesOf);
        if (option.name == "--plot") return ParseValued(option, options_.plotFile, PlotFileOf);
        if (option.name == "--runs") return ParseValued(option, options_.runs, RunsOf);
        // Turns "cpu fpu" into advice instead of an unknown option. arguments_[0] is known to be a
        // test word by now, because ParseArguments checked it before making the parser.
        if (!option.inlineValue && IsTestWord(option.name))
            return SecondTestMessage(arguments_[0], option.name);
        return "unknown option: " + option.name;
    }

    // A converter fills the slot and returns an empty string, or returns the error message. It
    // must fill the slot on success, since ParseValued finds repeats by looking at the slot.
    template <typename T>
    using Converter = std::string (*)(const std::string&, std::optional<T>&);

    // Finds the text of the value, inline or in the next argument, and leaves its meaning to the
    // converter.
    template <typename T>
    std::string ParseValued(const Option& option, std::optional<T>& slot, Converter<T> convert) {
        // Looks at whether a value is present, not at what it is, so "--seconds 0 --seconds 0" is
        // caught too.
        if (slot) return option.name + " is given twice";
        std::string value;
        if (option.inlineValue) {
            value = *option.inlineValue;
        } else {
            if (next_ >= arguments_.size()) return option.name + " needs a value";
            // The next argument is taken as it stands, even when it begins with dashes: "--save
            // --json" names a file "--json". Moving next_ on keeps ParseOptions from reading it
            // again as an option.
            value = arguments_[next_++];
        }
        return convert(value, slot);
    }

    static std::string SecondsOf(const std::string& text, std::optional<std::uint16_t>& slot) {
        slot = ParseSeconds(text);
        // The slot is tested for holding a value, so 0 seconds counts as success.
        return slot ? "" : "--seconds takes a whole number from 0 to 65535, not \"" + text + "\"";
    }
    static std::string PartitionOf(const std::string& text, std::optional<char>& slot) {
        slot = ParsePartition(text);
        return slot ? "" : "--partition takes a drive letter C to Z, not \"" + text + "\"";
    }
    static std::string RunsOf(const std::string& text, std::optional<unsigned>& slot) {
        const std::optional<std::uint16_t> runs = ParseSeconds(text);
        // "0" and "100" get through ParseSeconds but leave the slot empty here, which brings up
        // the message. The 99 in that message is written by hand and must follow kMostRuns.
        if (runs && *runs >= 1 && *runs <= kMostRuns) slot = *runs;
        return slot ? "" : "--runs takes a whole number from 1 to 99, not \"" + text + "\"";
    }
    static std::string SaveFileOf(const std::string& text, std::optional<std::string>& slot) {
        if (text.empty()) return "--save needs a file name";
        slot = text;
        return {};
    }
    // The name is a template parameter so that the signature still fits Converter, while each
    // option's message can name it.
    template <const char* name>
    static std::string FileOf(const std::string& text, std::optional<std::string>& slot) {
        if (text.empty()) return std::string(name) + " needs a path";
        slot = text;
        return {};
    }

    static std::string CopiesOf(const std::string& text, std::optional<unsigned>& slot) {
        // The online CPU count goes into both the parsing and the message, as the accepted range
        // depends on it.
        slot = ParseCopies(text, OnlineCpus());
        return slot ? "" : CopiesRangeMessage(text, OnlineCpus());
    }
    static std::string PlotFileOf(const std::string& text, std::optional<std::string>& slot) {
        if (text.empty()) return "--plot needs a file name";
        slot = text;
        return {};
    }

    // Both references belong to the caller, so a parser must not outlive the call that made it.
    const std::vector<std::string>& arguments_;
    CliOptions& options_;
    // Index of the first argument not yet used, moved on by both ParseOptions and ParseValued.
    std::size_t next_ = 1;
};

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Fail("no test given");
    const std::string& first = arguments[0];
    CliOptions options;
    // Comes before the first word is judged, so "bogus --help" shows the help rather than an
    // error.
    if (AsksForHelp(arguments)) {
        options.command = CliCommand::Help;
        return {options, {}};
    }
    // "-h" counts only as the first word; after a test's name it ends up as an unknown option.
    if (first == "--version" || first == "partitions" || first == "--help" || first == "-h") {
        if (arguments.size() > 1) return Fail(first + " takes no further arguments");
        options.command = first == "--version"    ? CliCommand::Version
                          : first == "partitions" ? CliCommand::Partitions
                                                  : CliCommand::Help;
        return {options, {}};
    }
    // These two have a grammar of their own and get the whole argument list, first word included.
    if (first == "import" || first == "database") return ParseDatabaseCommand(arguments);
    const std::optional<TestKind> test = FindTest(first);
    if (!test && first != "all") return Fail("unknown test or command: " + first);
    // Test or command must be set before ParseOptions runs, because its closing checks read them.
    // A named test leaves the command at its default.
    if (test)
        options.test = *test;
    else
        options.command = CliCommand::All;
    std::string error = RunParser(arguments, options).ParseOptions();
    if (!error.empty()) return Fail(std::move(error));
    return {options, {}};
}

// The limits in this text are written by hand: a change to kMaxSeconds or to the range in RunsOf
// has to be repeated here.
std::string UsageText() {
    return "Usage: kelvo-cli cpu|fpu|2d|hdd [--seconds N] [--partition LETTER] [--json]\n"
           "                 [--save FILE] [--compare] [--runs N] [--openmetrics FILE]\n"
           "                 [--data-dir DIR]\n"
           "       kelvo-cli all [--seconds N] [--partition LETTER] [--json] [--compare]\n"
           "                 [--runs N] [--openmetrics FILE] [--data-dir DIR]\n"
           "       kelvo-cli cpu|fpu --copies N|all [--seconds N] [--json]\n"
           "       kelvo-cli cpu|fpu --scaling [--plot FILE.svg] [--seconds N] [--json]\n"
           "       kelvo-cli import FILE... [--data-dir DIR]\n"
           "       kelvo-cli database CATEGORY [--json] [--data-dir DIR]\n"
           "       kelvo-cli partitions\n"
           "       kelvo-cli --version\n"
           "       kelvo-cli --help\n"
           "\n"
           "  --seconds N         run length in seconds, 0 to 65535 (default 30)\n"
           "  --partition LETTER  drive of the hdd test, one that 'kelvo-cli partitions'\n"
           "                      lists (default C, the home directory)\n"
           "  --json              print the result as one JSON object\n"
           "  --save FILE         also write a results file (.kvr added without extension)\n"
           "  --compare           also show the reference database's neighbours\n"
           "  --runs N            run N times back to back, 1 to 99 (default 1), and print\n"
           "                      the median, lowest and highest score and the spread;\n"
           "                      --save and --compare take the median run\n"
           "  --openmetrics FILE  also write the result as OpenMetrics text, replaced whole\n"
           "  --data-dir DIR      the folder of the databases, in place of KELVO_DATA_DIR\n"
           "                      or the program folder; it must exist\n"
           "  --copies N|all      run N copies of the test at once, 1 to 4 per online CPU\n"
           "                      (all: one per two online CPUs), and total their rates\n"
           "  --scaling           run 1, 2, 4, ... copies up to all, and show the scaling\n"
           "  --plot FILE.svg     with --scaling, also draw the curve as an SVG picture\n"
           "\n"
           "  import              append results files to their category's database\n"
           "  database            list a database's records by score (CATEGORY: cpu, fpu,\n"
           "                      2d, hdd or a category's name)\n"
           "\n"
           "'all' runs cpu, fpu, 2d (skipped when no display can be opened) and hdd.\n"
           "After each result, 'Note:' lines say what may have disturbed the run.\n"
           "\n"
           "Exit status: 0 done, 1 the test could not run or its output was lost, 2 bad\n"
           "arguments, 128+N cancelled by signal N (130 Ctrl-C, 129 terminal closed).\n";
}
