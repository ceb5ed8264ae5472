// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_table.h"

#include <cctype>

#include "bench/run_length.h"
#include "cli/options/copies_count.h"
#include "cli/options/decimal_option.h"
#include "platform/system/cpu_count.h"

namespace {

// Where a value goes; each answers what is wrong with the value, or nothing.
template <bool CliOptions::*flag>
std::string Flag(const OptionSpec&, const std::string&, CliOptions& options) {
    // The field is a template argument, so each flag gets its own function with the signature the
    // table stores. The unnamed parameters are there only to match it.
    options.*flag = true;
    return {};
}

// Reads the option's range without checking that there is one, so only options with a range in the
// table may end up here. A bad --warmup value gives "--warmup takes a whole number from 0 to 99,
// not ...".
std::string NoWholeNumber(const OptionSpec& option, const std::string& text) {
    return std::string(option.name) + " takes a whole number from " +
           std::to_string(option.range->least) + " to " + std::to_string(option.range->most) +
           ", not \"" + text + "\"";
}

// Stores a number in the field named by the template argument. The option must have a range in the
// table, and that range must fit T, because the cast below does not check. A refused value leaves
// the field as it was.
template <typename T, std::optional<T> CliOptions::*slot>
std::string Number(const OptionSpec& option, const std::string& text, CliOptions& options) {
    const std::optional<std::uint64_t> value = ParseWholeNumber(text, *option.range);
    if (!value) return NoWholeNumber(option, text);
    options.*slot = static_cast<T>(*value);
    return {};
}

// Read by the run length's own rule, into the seconds the settings change takes.
std::string Seconds(const OptionSpec& option, const std::string& text, CliOptions& options) {
    const RunLengthReading reading = ReadRunLength(text);
    // ReadRunLength decides what is accepted, but the message quotes the range in the option
    // table, so the two have to agree.
    if (!reading.seconds) return NoWholeNumber(option, text);
    options.seconds = *reading.seconds;
    return {};
}

// A file the program writes, or a folder: the value may not be empty.
template <std::optional<std::string> CliOptions::*slot, bool folder = false>
std::string Text(const OptionSpec& option, const std::string& text, CliOptions& options) {
    // "--save=" reaches this point with an empty value, which getopt_long counts as given. The
    // folder argument changes only the wording of the message.
    if (text.empty())
        return std::string(option.name) + (folder ? " needs a path" : " needs a file name");
    options.*slot = text;
    return {};
}

// "D", "d" or "D:".
std::string Partition(const OptionSpec&, const std::string& text, CliOptions& options) {
    // An empty value becomes '\0', which the test for C to Z then refuses. The cast to unsigned
    // char is needed because toupper is undefined for negative characters.
    const char letter =
        text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // A second character may only be a colon: "d:" is stored as 'D', while "D:\" is too long and
    // "A" lies below the range.
    if (letter < 'C' || letter > 'Z' || text.size() > 2 || (text.size() == 2 && text[1] != ':'))
        return "--partition takes a drive letter C to Z, not \"" + text + "\"";
    options.partition = letter;
    return {};
}

std::string Copies(const OptionSpec&, const std::string& text, CliOptions& options) {
    // "all" is turned into a number here, so later code sees only a count. A refused value leaves
    // the field empty, which the next line uses as its test.
    options.copies = ParseCopies(text, platform::OnlineCpus(), platform::UsableCpuCount());
    return options.copies ? "" : CopiesRangeMessage(text, platform::OnlineCpus());
}

// A per-cent figure, which may have decimals.
template <std::optional<double> CliOptions::*slot, const double& least, const double& most>
std::string Decimal(const OptionSpec& option, const std::string& text, CliOptions& options) {
    // Both ends of the range are accepted. The bounds are references because a reference to a
    // constant can be a template argument where a double may not be.
    options.*slot = ParseDecimal(text, least, most);
    if (options.*slot) return {};
    return std::string(option.name) + " takes a number from " + DecimalText(least) + " to " +
           DecimalText(most) + ", not \"" + text + "\"";
}

// Named objects rather than literals, since Decimal binds references to them; with these bounds
// both 0 and 100 pass.
constexpr double kNoPercent = 0;
constexpr double kAllPercent = 100;

// N, or "auto": as many runs as a precise median needs.
std::string Runs(const OptionSpec& option, const std::string& text, CliOptions& options) {
    // A number goes to runs and "auto" only sets runsAuto. The reader refuses a second --runs, so
    // one command line cannot set both.
    if (text != "auto") return Number<unsigned, &CliOptions::runs>(option, text, options);
    options.runsAuto = true;
    return {};
}

std::string Files(std::vector<std::string> operands, CliOptions& options) {
    // Only the number of operands is checked here; the files themselves are not opened.
    if (operands.empty()) return "import needs at least one results file";
    options.importFiles = std::move(operands);
    return {};
}

std::string Category(std::vector<std::string> operands, CliOptions& options) {
    if (operands.size() != 1) return "database takes one category: cpu, fpu, 2d or hdd";
    // The word is kept as typed and not compared with the known categories here.
    options.databaseCategory = operands[0];
    return {};
}

std::string BaseAndNew(std::vector<std::string> operands, CliOptions& options) {
    if (operands.size() != 2)
        return "compare takes two JSON outputs of kelvo-cli, BASE and NEW; " +
               std::to_string(operands.size()) + (operands.size() == 1 ? " was" : " were") +
               " given";
    // The order is kept: BASE is element 0 and NEW is element 1.
    options.compareFiles = std::move(operands);
    return {};
}

}  // namespace

const std::vector<OptionSpec>& Options() {
    // Built on the first call and never changed afterwards, so the pointers that FindOption and
    // OptionsOf give out stay valid. A null value name makes the option a flag for the reader. An
    // option read by Number, Runs or Seconds needs a range here, because their error message
    // dereferences it.
    static const std::vector<OptionSpec> options = {
        {"--seconds", "N", "run length in seconds, %range", kRunLengthSeconds, Seconds},
        {"--partition", "LETTER",
         "drive of the hdd test, one that 'kelvo-cli partitions' lists (default C, the home "
         "directory)",
         std::nullopt, Partition},
        {"--json", nullptr, "print the result as one JSON object", std::nullopt,
         Flag<&CliOptions::json>},
        {"--save", "FILE", "also write a results file (.kvr added without extension)", std::nullopt,
         Text<&CliOptions::saveFile>},
        {"--compare", nullptr, "also show the reference database's neighbours", std::nullopt,
         Flag<&CliOptions::compare>},
        {"--runs", "N|auto",
         "run N times back to back, %range, and print the median, lowest and highest score, "
         "the spread and the median's 95 % interval; auto: until that interval is within "
         "--precision; --save and --compare take the median run",
         kRunsRange, Runs},
        {"--precision", "PCT",
         "with --runs auto, the interval to reach: within PCT % of the median, 0.1 to 50 "
         "(default 1)",
         std::nullopt,
         Decimal<&CliOptions::precisionPercent, kLeastPrecisionPercent, kMostPrecisionPercent>},
        {"--max-runs", "N", "with --runs auto, the most runs it takes, %range", kMaxRunsRange,
         Number<unsigned, &CliOptions::maxRuns>},
        {"--warmup", "N", "first run N times and drop those results, %range", kWarmupRange,
         Number<unsigned, &CliOptions::warmup>},
        {"--openmetrics", "FILE", "also write the result as OpenMetrics text, replaced whole",
         std::nullopt, Text<&CliOptions::openMetricsFile, true>},
        {"--data-dir", "DIR",
         "the folder of the databases, in place of KELVO_DATA_DIR or the program folder; it "
         "must exist",
         std::nullopt, Text<&CliOptions::dataFolder, true>},
        {"--copies", "N|all",
         "run N copies of the test at once, 1 to 4 per online CPU (all: one per two usable "
         "CPUs), and total their rates",
         std::nullopt, Copies},
        {"--scaling", nullptr, "run 1, 2, 4, ... copies up to all, and show the scaling",
         std::nullopt, Flag<&CliOptions::scaling>},
        {"--plot", "FILE.svg",
         "also draw the run's timeline as an SVG picture (of --runs, the median run's); with "
         "--scaling, the curve; with compare, both sides' runs",
         std::nullopt, Text<&CliOptions::plotFile>},
        {"--fail-if-slower", "PCT",
         "with compare, exit 3 when NEW is slower than BASE by more than PCT %, 0 to 100, "
         "by a 95 % verdict with the whole interval beyond it; exit 1 when a test of BASE "
         "cannot be judged so (missing from NEW, too few runs)",
         std::nullopt, Decimal<&CliOptions::failIfSlowerPercent, kNoPercent, kAllPercent>},
    };
    return options;
}

const std::vector<LoneCommand>& LoneCommands() {
    // The last field says whether the word gets a usage form of its own, so -h works but is not
    // listed beside --help. These words must stand alone on the command line, except --help, which
    // ParseArguments looks for anywhere before a "--".
    static const std::vector<LoneCommand> commands = {{"partitions", CliCommand::Partitions, true},
                                                      {"--version", CliCommand::Version, true},
                                                      {"--help", CliCommand::Help, true},
                                                      {"-h", CliCommand::Help, false}};
    return commands;
}

// These forms also steer the parsing: OptionsOf collects the options a set accepts from them. An
// option that is in the table but in no form of a set is refused there as unknown, so a new option
// has to be added in both places.
const std::vector<UsageForm>& UsageForms() {
    static const std::vector<UsageForm> forms = [] {
        std::vector<UsageForm> forms = {
            {OptionSet::Tests,
             "cpu|fpu|2d|hdd",
             {"--seconds", "--partition", "--json", "--save", "--compare", "--runs", "--precision",
              "--max-runs", "--warmup", "--openmetrics", "--plot", "--data-dir"}},
            {OptionSet::Tests,
             "all",
             {"--seconds", "--partition", "--json", "--compare", "--runs", "--precision",
              "--max-runs", "--warmup", "--openmetrics", "--data-dir"}},
            {OptionSet::Tests, "cpu|fpu", {Required("--copies"), "--seconds", "--json"}},
            {OptionSet::Tests, "cpu|fpu", {Required("--scaling"), "--plot", "--seconds", "--json"}},
            {OptionSet::Import, "import FILE...", {"--data-dir"}},
            {OptionSet::Database, "database CATEGORY", {"--json", "--data-dir"}},
            {OptionSet::Compare, "compare BASE NEW", {"--json", "--plot", "--fail-if-slower"}},
        };
        // Adds partitions, --version and --help after the fixed forms. Their option lists are
        // empty, so they add nothing to what any set accepts.
        for (const LoneCommand& lone : LoneCommands())
            if (lone.inSynopsis) forms.push_back({OptionSet::None, lone.word, {}});
        return forms;
    }();
    return forms;
}

// The set ties a command to its usage form and so to the options it accepts. The function in the
// last field receives the operands only after the options have been read without error, and it
// checks how many there are.
const std::vector<OperandCommand>& OperandCommands() {
    static const std::vector<OperandCommand> commands = {
        {"import", CliCommand::Import, OptionSet::Import,
         "append results files to their category's database", Files},
        {"database", CliCommand::Database, OptionSet::Database,
         "list a database's records by score (CATEGORY: cpu, fpu, 2d, hdd or a category's "
         "name)",
         Category},
        {"compare", CliCommand::Compare, OptionSet::Compare,
         "say whether NEW's runs are faster or slower than BASE's, with a 95 % interval (BASE, "
         "NEW: outputs of kelvo-cli --json, of --runs for a verdict)",
         BaseAndNew},
    };
    return commands;
}

// The signal figures follow from 128 plus the signal's number: interrupt is 2, giving 130, and
// hangup is 1, giving 129. They have to change together with kExitSignalled.
const char kUsageEpilogue[] =
    "'all' runs cpu, fpu, 2d (skipped when no display can be opened) and hdd.\n"
    "After each result, 'Note:' lines say what may have disturbed the run.\n"
    "\n"
    "Exit status: 0 done, 1 the test could not run, compare could not read a file or\n"
    "judge a test for --fail-if-slower, or the output was lost, 2 bad arguments,\n"
    "3 compare --fail-if-slower found NEW slower, 128+N cancelled by signal N\n"
    "(130 Ctrl-C, 129 terminal closed).\n";

// The name includes its leading dashes: "--json" is found, "json" answers null. The pointer leads
// into the static table, so the caller must not delete it.
const OptionSpec* FindOption(const std::string& name) {
    for (const OptionSpec& option : Options())
        if (name == option.name) return &option;
    return nullptr;
}

// kMaxRunsRange reads "6 to 99 (default 15)".
std::string RangeText(const WholeNumberRange& range) {
    return std::to_string(range.least) + " to " + std::to_string(range.most) + " (default " +
           std::to_string(range.byDefault) + ")";
}

// Walks the option table and not the forms, so the result keeps the table's order and holds an
// option once, even --seconds, which four forms of the tests name. OptionReader numbers its
// getopt_long answers by position in this list: for compare, --json, --plot and --fail-if-slower
// become 256, 257 and 258.
std::vector<const OptionSpec*> OptionsOf(OptionSet set) {
    std::vector<const OptionSpec*> options;
    for (const OptionSpec& option : Options()) {
        bool shown = false;
        for (const UsageForm& form : UsageForms())
            for (const OptionUse& use : form.options)
                shown = shown || (form.set == set && option.name == std::string(use.name));
        if (shown) options.push_back(&option);
    }
    return options;
}
