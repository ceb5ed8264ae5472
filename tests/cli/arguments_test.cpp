// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/options/cli_arguments.h"
#include "cli/options/copies_count.h"
#include "cli/options/usage_text.h"
#include "cli_process.h"
#include "kelvo_version.h"
#include "platform/system/cpu_count.h"

namespace {

using Args = std::vector<std::string>;

// Pins down the command line of kelvo-cli at two levels. Tables of argument lists go straight
// through ParseArguments, which must give either the expected options or the exact error message.
// The refused lists then go through the real program as a child process, which must put the same
// message on standard error and exit with 2. Further process tests cover what the parser cannot
// see: a partition the machine does not offer, the version text and the help text. A new option
// needs rows in the tables and a comparison in the test of valid forms, or it goes unchecked.
struct ValidCase {
    Args args;
    CliOptions expected;
};

// Sets the test and leaves command as CliOptions starts it, so the rows built on this also require
// that a plain test name does not change the command.
CliOptions Run(TestKind test) {
    CliOptions options;
    options.test = test;
    return options;
}

// Works on its own copy of the options and returns it, so a row can start from Run or Command and
// state just what differs. The plain function pointer accepts a lambda without captures, which is
// why the changes spell out their values.
CliOptions With(CliOptions options, void (*change)(CliOptions&)) {
    change(options);
    return options;
}

// The test member keeps its default here. As the comparison includes it, a command such as import
// must not set a test on the way.
CliOptions Command(CliCommand command) {
    CliOptions options;
    options.command = command;
    return options;
}

// Values come in both forms, "--seconds 0" and "--seconds=65535", and these two are also the ends
// of the accepted range. "00045" must read as decimal 45, and a drive letter is stored in upper
// case without its colon. The limits for copies depend on the machine, so those rows ask for the
// CPU count when the table is initialised: with 8 CPUs online, 32 copies is the highest number
// accepted. The word "all" follows the usable CPUs instead, which can be fewer than those online.
const ValidCase kValid[] = {
    {{"cpu"}, Run(TestKind::Cpu)},
    {{"fpu"}, Run(TestKind::Fpu)},
    {{"2d"}, Run(TestKind::Card2D)},
    {{"hdd"}, Run(TestKind::Hdd)},
    {{"cpu", "--seconds", "0"}, With(Run(TestKind::Cpu), [](CliOptions& o) { o.seconds = 0; })},
    {{"cpu", "--seconds=65535"},
     With(Run(TestKind::Cpu), [](CliOptions& o) { o.seconds = 65535; })},
    {{"fpu", "--seconds", "00045"},
     With(Run(TestKind::Fpu), [](CliOptions& o) { o.seconds = 45; })},
    {{"hdd", "--partition", "d"},
     With(Run(TestKind::Hdd), [](CliOptions& o) { o.partition = 'D'; })},
    {{"hdd", "--partition=E:"}, With(Run(TestKind::Hdd), [](CliOptions& o) { o.partition = 'E'; })},
    {{"2d", "--compare", "--save", "out", "--json"},
     With(Run(TestKind::Card2D),
          [](CliOptions& o) {
              // A switch must not swallow what follows it: --compare stands right before --save,
              // and "out" belongs to --save alone.
              o.compare = true;
              o.json = true;
              o.saveFile = "out";
          })},
    {{"cpu", "--save=a b.kvr"},
     With(Run(TestKind::Cpu), [](CliOptions& o) { o.saveFile = "a b.kvr"; })},
    {{"cpu", "--openmetrics", "m.prom", "--data-dir=/srv/lab"},
     With(Run(TestKind::Cpu),
          [](CliOptions& o) {
              // The two value forms may be mixed in one command line, and a path is stored exactly
              // as it was typed.
              o.openMetricsFile = "m.prom";
              o.dataFolder = "/srv/lab";
          })},
    {{"import", "a.kvr", "--data-dir", "/srv/lab", "--", "--b.kvr"},
     With(Command(CliCommand::Import),
          [](CliOptions& o) {
              // The "--" ends the options and is not itself a file. What follows is a file name
              // even with leading dashes, and it joins the names collected before the options, in
              // the order given.
              o.importFiles = {"a.kvr", "--b.kvr"};
              o.dataFolder = "/srv/lab";
          })},
    {{"database", "--json", "2D Card"},
     With(Command(CliCommand::Database),
          [](CliOptions& o) {
              // The category is kept as typed, space included. The parser does not look it up; an
              // unknown one such as "XYZ" gets past this stage and is refused when the program
              // runs.
              o.json = true;
              o.databaseCategory = "2D Card";
          })},
    {{"cpu", "--copies", "3", "--json"},
     With(Run(TestKind::Cpu),
          [](CliOptions& o) {
              // Three copies fit on a machine with a single CPU too, where the limit is 4 * 1 = 4.
              o.copies = 3;
              o.json = true;
          })},
    {{"fpu", "--copies=all"},
     With(Run(TestKind::Fpu),
          [](CliOptions& o) { o.copies = AllCopies(platform::UsableCpuCount()); })},
    {{"cpu", "--copies", std::to_string(4 * platform::OnlineCpus())},
     With(Run(TestKind::Cpu), [](CliOptions& o) { o.copies = 4 * platform::OnlineCpus(); })},
    // One copy is the single run, which the databases hold.
    {{"cpu", "--copies", "1", "--save", "s", "--compare"},
     With(Run(TestKind::Cpu),
          [](CliOptions& o) {
              // The same --save with 2 copies is refused in the table of invalid forms, so the
              // rule turns on the number and not on --copies being present.
              o.copies = 1;
              o.saveFile = "s";
              o.compare = true;
          })},
    {{"fpu", "--scaling", "--plot", "curve.svg", "--seconds", "10"},
     With(Run(TestKind::Fpu),
          [](CliOptions& o) {
              // A plot goes with --scaling, which draws a curve. With --copies it is refused, even
              // for one copy.
              o.scaling = true;
              o.plotFile = "curve.svg";
              o.seconds = 10;
          })},
    {{"cpu", "--runs", "1"}, With(Run(TestKind::Cpu), [](CliOptions& o) { o.runs = 1; })},
    {{"fpu", "--runs=99"}, With(Run(TestKind::Fpu), [](CliOptions& o) { o.runs = 99; })},
    {{"all", "--runs", "3", "--seconds", "5", "--partition", "D"},
     With(Command(CliCommand::All),
          [](CliOptions& o) {
              // Here --partition is accepted because all includes the hard-disk run; with cpu
              // alone the same option is an error. The command is All and no single test is set.
              o.runs = 3;
              o.seconds = 5;
              o.partition = 'D';
          })},
    {{"cpu", "--runs", "auto"}, With(Run(TestKind::Cpu), [](CliOptions& o) { o.runsAuto = true; })},
    {{"all", "--runs=auto", "--precision", "0.5", "--max-runs", "20", "--warmup", "2"},
     With(Command(CliCommand::All),
          [](CliOptions& o) {
              // The word auto sets runsAuto and leaves runs at its default. The options
              // --precision and --max-runs are valid only beside it, while --warmup does not
              // depend on it.
              o.runsAuto = true;
              o.precisionPercent = 0.5;
              o.maxRuns = 20;
              o.warmup = 2;
          })},
    {{"fpu", "--runs", "auto", "--precision=50"},
     With(Run(TestKind::Fpu),
          [](CliOptions& o) {
              // 50 is the top of the precision range and still allowed; 50.01 is refused. With no
              // --max-runs given, maxRuns must stay at its default.
              o.runsAuto = true;
              o.precisionPercent = 50;
          })},
    {{"hdd", "--warmup", "1", "--runs", "3"},
     With(Run(TestKind::Hdd),
          [](CliOptions& o) {
              // A warmup also goes with a fixed number of runs, and it may come before --runs,
              // since the options have no set order.
              o.warmup = 1;
              o.runs = 3;
          })},
    {{"compare", "base.json", "new.json"},
     With(Command(CliCommand::Compare),
          [](CliOptions& o) {
              // Order matters: the first name is BASE and the second is NEW, so a parser that
              // swapped them would turn the comparison round.
              o.compareFiles = {"base.json", "new.json"};
          })},
    {{"compare", "--json", "a", "--plot", "c.svg", "b", "--fail-if-slower", "2.5"},
     With(Command(CliCommand::Compare),
          [](CliOptions& o) {
              // The two names are gathered from around the options. The "a" after --json is a
              // file, as --json takes no value, while "c.svg" belongs to --plot and does not count
              // as a file.
              o.compareFiles = {"a", "b"};
              o.json = true;
              o.plotFile = "c.svg";
              o.failIfSlowerPercent = 2.5;
          })},
    {{"compare", "--fail-if-slower=0", "--", "-a", "--b"},
     With(Command(CliCommand::Compare),
          [](CliOptions& o) {
              // Zero is a valid threshold and the lower end of the range. After "--" even "-a" is
              // a file name, where before it a dash would start an option.
              o.compareFiles = {"-a", "--b"};
              o.failIfSlowerPercent = 0;
          })},
    {{"compare", "a", "b", "--fail-if-slower", "100"},
     With(Command(CliCommand::Compare),
          [](CliOptions& o) {
              // 100 is the upper end of the range and included; 100.5 is refused.
              o.compareFiles = {"a", "b"};
              o.failIfSlowerPercent = 100;
          })},
    {{"partitions"}, Command(CliCommand::Partitions)},
    {{"--version"}, Command(CliCommand::Version)},
    {{"--help"}, Command(CliCommand::Help)},
    // --help anywhere asks for the help, as in the standard tools, until a "--".
    {{"cpu", "--seconds", "5", "--help"}, Command(CliCommand::Help)},
    {{"gpu", "--help"}, Command(CliCommand::Help)},
    {{"database", "cpu", "--help", "--json"}, Command(CliCommand::Help)},
    {{"--version", "--help"}, Command(CliCommand::Help)},
    {{"import", "--", "--help"},
     With(Command(CliCommand::Import), [](CliOptions& o) { o.importFiles = {"--help"}; })},
};

// Each row is parsed and compared member by member, so an option that also disturbs a member it
// has no business with fails its row as well.
TEST(CliArguments, ValidFormsGiveTheirOptions) {
    for (const ValidCase& c : kValid) {
        // The rows share the same lines of checks, so the trace is what tells which argument list
        // failed.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ParsedArguments parsed = ParseArguments(c.args);
        // Must be an ASSERT, because the next line dereferences the options. A refused row ends
        // the whole test here, with the parser's message in the output, and later rows are not
        // tried.
        ASSERT_TRUE(parsed.options) << parsed.error;
        // Refers into parsed, which lives until the end of this pass of the loop.
        const CliOptions& o = *parsed.options;
        EXPECT_EQ(o.command, c.expected.command);
        EXPECT_EQ(o.test, c.expected.test);
        EXPECT_EQ(o.seconds, c.expected.seconds);
        EXPECT_EQ(o.partition, c.expected.partition);
        EXPECT_EQ(o.json, c.expected.json);
        EXPECT_EQ(o.compare, c.expected.compare);
        EXPECT_EQ(o.saveFile, c.expected.saveFile);
        EXPECT_EQ(o.openMetricsFile, c.expected.openMetricsFile);
        EXPECT_EQ(o.dataFolder, c.expected.dataFolder);
        // Compares the order of the names as well as the names.
        EXPECT_EQ(o.importFiles, c.expected.importFiles);
        EXPECT_EQ(o.databaseCategory, c.expected.databaseCategory);
        EXPECT_EQ(o.copies, c.expected.copies);
        EXPECT_EQ(o.scaling, c.expected.scaling);
        EXPECT_EQ(o.plotFile, c.expected.plotFile);
        EXPECT_EQ(o.runs, c.expected.runs);
        EXPECT_EQ(o.runsAuto, c.expected.runsAuto);
        // Exact comparison of the percentages works because the values the rows set, such as 0.5
        // and 50, have an exact binary form. A row with 0.1 would rely on both sides rounding
        // alike.
        EXPECT_EQ(o.precisionPercent, c.expected.precisionPercent);
        EXPECT_EQ(o.maxRuns, c.expected.maxRuns);
        EXPECT_EQ(o.warmup, c.expected.warmup);
        EXPECT_EQ(o.compareFiles, c.expected.compareFiles);
        EXPECT_EQ(o.failIfSlowerPercent, c.expected.failIfSlowerPercent);
    }
}

// The message is the bare text from the parser. The program's name in front and the hint after it
// are added by the program and checked in the process test.
struct InvalidCase {
    Args args;
    std::string message;
};

// Many rows sit just outside a limit: 65536 seconds, 100 runs, a precision of 0.09. Numbers too
// long for 32 or 64 bits must be refused and not wrap round into the range. Keywords are
// case-sensitive, so "All" and "Auto" are read as bad numbers. Percentages take plain decimals:
// "5.", "1e1" and "1,5" are errors. A value may start with a dash, so "-1" is reported as out of
// range and not as an option. With several mistakes the message is fixed too: --copies given twice
// is reported before its clash with --compare.
const InvalidCase kInvalid[] = {
    {{}, "no test given"},
    {{"gpu"}, "unknown test or command: gpu"},
    {{"--json"}, "unknown test or command: --json"},
    {{"CPU"}, "unknown test or command: CPU"},
    {{"cpu", "--fast"}, "unknown option: --fast"},
    {{"cpu", "extra"}, "unknown option: extra"},
    {{"cpu", "--seconds"}, "--seconds needs a value"},
    {{"cpu", "--seconds", "65536"},
     "--seconds takes a whole number from 0 to 65535, not \"65536\""},
    {{"cpu", "--seconds", "-1"}, "--seconds takes a whole number from 0 to 65535, not \"-1\""},
    {{"cpu", "--seconds=10s"}, "--seconds takes a whole number from 0 to 65535, not \"10s\""},
    {{"cpu", "--seconds="}, "--seconds takes a whole number from 0 to 65535, not \"\""},
    {{"cpu", "--seconds", "5", "--seconds", "6"}, "--seconds is given twice"},
    {{"hdd", "--partition", "B"}, "--partition takes a drive letter C to Z, not \"B\""},
    {{"hdd", "--partition", "CD"}, "--partition takes a drive letter C to Z, not \"CD\""},
    {{"hdd", "--partition", "1"}, "--partition takes a drive letter C to Z, not \"1\""},
    {{"cpu", "--partition", "C"}, "--partition applies to the hdd test only"},
    {{"cpu", "--save"}, "--save needs a value"},
    {{"cpu", "--save="}, "--save needs a file name"},
    {{"cpu", "--json", "--json"}, "--json is given twice"},
    {{"cpu", "--compare=yes"}, "--compare takes no value"},
    {{"cpu", "--openmetrics"}, "--openmetrics needs a value"},
    {{"cpu", "--openmetrics="}, "--openmetrics needs a path"},
    {{"cpu", "--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
    {{"import"}, "import needs at least one results file"},
    {{"import", "a.kvr", "--json"}, "unknown option for import: --json"},
    {{"import", "a.kvr", "--data-dir"}, "--data-dir needs a value"},
    {{"database"}, "database takes one category: cpu, fpu, 2d or hdd"},
    {{"database", "cpu", "fpu"}, "database takes one category: cpu, fpu, 2d or hdd"},
    {{"database", "cpu", "--data-dir="}, "--data-dir needs a path"},
    {{"cpu", "--copies", "0"}, CopiesRangeMessage("0", platform::OnlineCpus())},
    {{"cpu", "--copies", "-2"}, CopiesRangeMessage("-2", platform::OnlineCpus())},
    {{"cpu", "--copies=All"}, CopiesRangeMessage("All", platform::OnlineCpus())},
    {{"cpu", "--copies", std::to_string(4 * platform::OnlineCpus() + 1)},
     CopiesRangeMessage(std::to_string(4 * platform::OnlineCpus() + 1), platform::OnlineCpus())},
    {{"cpu", "--copies", "99999999999999999999"},
     CopiesRangeMessage("99999999999999999999", platform::OnlineCpus())},
    {{"cpu", "--copies"}, "--copies needs a value"},
    {{"2d", "--copies", "2"}, "--copies applies to the cpu and fpu tests only"},
    {{"hdd", "--scaling"}, "--scaling applies to the cpu and fpu tests only"},
    {{"cpu", "--scaling", "--copies", "2"},
     "--scaling chooses the numbers of copies itself: leave out --copies"},
    {{"all", "--plot", "a.svg"},
     "--plot draws one test's timeline or the --scaling curve: it cannot go with all"},
    {{"cpu", "--copies", "1", "--plot", "a.svg"},
     "--plot draws one run's timeline or the --scaling curve: it cannot go with --copies"},
    {{"cpu", "--scaling", "--plot="}, "--plot needs a file name"},
    {{"cpu", "--scaling=yes"}, "--scaling takes no value"},
    {{"cpu", "--copies", "2", "--save", "s"},
     "--save works on single runs, as the databases hold them: it cannot go with --copies above 1"},
    {{"fpu", "--compare", "--copies=all", "--copies", "2"}, "--copies is given twice"},
    {{"cpu", "--scaling", "--compare"},
     "--compare works on single runs, as the databases hold them: it cannot go with --scaling"},
    {{"cpu", "--copies", "2", "--openmetrics", "m.prom"},
     "--openmetrics writes a single run's metrics: it cannot go with --copies above 1"},
    {{"all", "--copies", "2"}, "--copies and --scaling apply to the cpu and fpu tests, not to all"},
    {{"cpu", "--runs", "2", "--copies", "2"},
     "--runs repeats a single run: it cannot go with --copies or --scaling"},
    {{"cpu", "--runs"}, "--runs needs a value"},
    {{"cpu", "--runs", "0"}, "--runs takes a whole number from 1 to 99, not \"0\""},
    {{"cpu", "--runs", "100"}, "--runs takes a whole number from 1 to 99, not \"100\""},
    {{"cpu", "--runs=-3"}, "--runs takes a whole number from 1 to 99, not \"-3\""},
    {{"cpu", "--runs", "2.5"}, "--runs takes a whole number from 1 to 99, not \"2.5\""},
    {{"cpu", "--runs", "99999999999"},
     "--runs takes a whole number from 1 to 99, not \"99999999999\""},
    {{"cpu", "--runs", "2", "--runs", "3"}, "--runs is given twice"},
    {{"cpu", "--runs", "Auto"}, "--runs takes a whole number from 1 to 99, not \"Auto\""},
    {{"cpu", "--runs", "auto", "--runs", "3"}, "--runs is given twice"},
    {{"cpu", "--runs", "auto", "--scaling"},
     "--runs repeats a single run: it cannot go with --copies or --scaling"},
    {{"cpu", "--warmup", "1", "--copies", "2"},
     "--warmup runs a single run first: it cannot go with --copies or --scaling"},
    {{"cpu", "--precision", "2"}, "--precision says when --runs auto stops: add --runs auto"},
    {{"all", "--runs", "5", "--max-runs", "9"},
     "--max-runs says when --runs auto stops: add --runs auto"},
    {{"cpu", "--runs", "auto", "--precision", "0.09"},
     "--precision takes a number from 0.1 to 50, not \"0.09\""},
    {{"cpu", "--runs", "auto", "--precision", "50.01"},
     "--precision takes a number from 0.1 to 50, not \"50.01\""},
    {{"cpu", "--runs", "auto", "--precision", "1,5"},
     "--precision takes a number from 0.1 to 50, not \"1,5\""},
    {{"cpu", "--runs", "auto", "--max-runs", "5"},
     "--max-runs takes a whole number from 6 to 99, not \"5\""},
    {{"cpu", "--warmup", "100"}, "--warmup takes a whole number from 0 to 99, not \"100\""},
    {{"compare"}, "compare takes two JSON outputs of kelvo-cli, BASE and NEW; 0 were given"},
    {{"compare", "a.json"},
     "compare takes two JSON outputs of kelvo-cli, BASE and NEW; 1 was given"},
    {{"compare", "a", "b", "c"},
     "compare takes two JSON outputs of kelvo-cli, BASE and NEW; 3 were given"},
    {{"compare", "a", "b", "--runs", "3"}, "unknown option for compare: --runs"},
    {{"compare", "a", "b", "--json=yes"}, "unknown option for compare: --json=yes"},
    {{"compare", "a", "b", "--plot"}, "--plot needs a value"},
    {{"compare", "a", "b", "--fail-if-slower", "-1"},
     "--fail-if-slower takes a number from 0 to 100, not \"-1\""},
    {{"compare", "a", "b", "--fail-if-slower", "100.5"},
     "--fail-if-slower takes a number from 0 to 100, not \"100.5\""},
    {{"compare", "a", "b", "--fail-if-slower", "5."},
     "--fail-if-slower takes a number from 0 to 100, not \"5.\""},
    {{"compare", "a", "b", "--fail-if-slower", "1e1"},
     "--fail-if-slower takes a number from 0 to 100, not \"1e1\""},
    {{"compare", "a", "b", "--fail-if-slower", ""},
     "--fail-if-slower takes a number from 0 to 100, not \"\""},
    {{"cpu", "--fail-if-slower", "5"}, "unknown option: --fail-if-slower"},
    {{"all", "--save", "out"}, "--save applies to a single test, not to all"},
    {{"cpu", "fpu"}, "one test at a time: cpu and fpu were both named; use all for every test"},
    {{"hdd", "--json", "2d"},
     "one test at a time: hdd and 2d were both named; use all for every test"},
    {{"cpu", "cpu"}, "cpu is named twice"},
    {{"all", "hdd"}, "all runs every test: it cannot go with hdd"},
    {{"fpu", "all"}, "all runs every test: it cannot go with fpu"},
    {{"cpu", "--fpu"}, "unknown option: --fpu"},
    {{"partitions", "cpu"}, "partitions takes no further arguments"},
    {{"--version", "--json"}, "--version takes no further arguments"},
};

// The rows for copies build their expected text with CopiesRangeMessage, so they check that the
// parser picks that message with the right value and CPU count, while the other rows hold the
// wording itself.
TEST(CliArguments, InvalidFormsAreRefusedWithTheirMessage) {
    for (const InvalidCase& c : kInvalid) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ParsedArguments parsed = ParseArguments(c.args);
        // EXPECT is enough here, as nothing is dereferenced: one wrongly accepted row does not
        // keep the others from being checked.
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.message);
    }
}

// Usage errors that only the program finds, past the arguments' form.
const InvalidCase kRefusedWhenRun[] = {
    {{"database", "XYZ"}, "no category is called \"XYZ\"; the categories are cpu, fpu, 2d and hdd"},
};

// Runs the same table again through the real binary, one child process per row, plus the rows that
// parse well but are refused later. This covers what the parser test cannot: the exit status and
// the stream the message goes to.
TEST(CliArguments, TheProgramPrintsTheMessageAndWhereToReadMoreAndExitsWithTwo) {
    std::vector<InvalidCase> cases(std::begin(kInvalid), std::end(kInvalid));
    cases.insert(cases.end(), std::begin(kRefusedWhenRun), std::end(kRefusedWhenRun));
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The arguments are passed to the program directly, without a shell, so spaces, quotes and
        // empty arguments arrive as they are in the table.
        const CliOutcome outcome = RunCliProcess(c.args);
        EXPECT_EQ(outcome.exitStatus, 2);
        // Standard output must stay empty, so that a caller reading JSON from it does not get an
        // error message instead.
        EXPECT_EQ(outcome.out, "");
        // The whole of standard error is compared, so a second message or an extra warning would
        // fail the row.
        EXPECT_EQ(outcome.err, "kelvo-cli: " + c.message + "\nTry 'kelvo-cli --help'.\n");
    }
}

TEST(CliArguments, APartitionNamedAndNotOfferedIsABadArgumentAnUnnamedOneIsSaidInWords) {
    // A home directory in /proc: drive C is on a file system that is never
    // offered. Named, it is a usage error; taken by a plain run, which never
    // named it, it is a failure that says what the home folder is on.
    const struct {
        std::vector<std::string> args;
        int exitStatus;
        std::string message;
        // Decides two checks: whether the hint about --help is printed, and whether the message
        // speaks of "partition C:". Both belong to the usage error with status 2 and must be
        // absent from the failure with status 1.
        bool tryHelp;
    } cases[] = {
        {{"hdd", "--partition", "C"}, 2, "partition C: is not offered here", true},
        // all's hard-disk run takes the named partition too, checked before any test runs.
        {{"all", "--partition", "C", "--seconds", "0"},
         2,
         "partition C: is not offered here",
         true},
        {{"hdd"},
         1,
         "the home folder /proc is on proc, which the hard-disk test does not use",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Replaces HOME for the child alone; the rest of the environment is inherited, and this
        // process keeps its own HOME.
        const CliOutcome outcome = RunCliProcess(c.args, {{"HOME", "/proc"}});
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(outcome.err.rfind("kelvo-cli: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        // Checked in both directions: in the plain hdd run the text must not mention a partition
        // letter that the user did not type.
        EXPECT_EQ(outcome.err.find("partition C:") != std::string::npos, c.tryHelp) << outcome.err;
        // The newline in front requires the hint to be on a line of its own after the message.
        EXPECT_EQ(outcome.err.find("\nTry 'kelvo-cli --help'.\n") != std::string::npos, c.tryHelp);
        EXPECT_EQ(outcome.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(CliArguments, VersionPrintsTheProductItsVersionAndTheLicence) {
    const CliOutcome outcome = RunCliProcess({"--version"});
    EXPECT_EQ(outcome.exitStatus, 0);
    // Takes the first line without its newline and compares it whole. The std::string on the right
    // lets the following pieces be joined with +.
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')),
              std::string("kelvo-cli (") + KELVO_PRODUCT_NAME + ") " + KELVO_VERSION);
    // The leading newline means the licence must begin a line after the first; the rest of the
    // text is left open.
    EXPECT_NE(outcome.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

TEST(CliArguments, OnlyHelpPrintsTheFullUsageAndOnStandardOutput) {
    // Covers the short form -h, which the table of valid forms does not have, and a help request
    // behind an otherwise valid test run, which must print the help and not start the test.
    for (const Args& help : {Args{"--help"}, Args{"-h"}, Args{"cpu", "--runs", "3", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(help));
        const CliOutcome outcome = RunCliProcess(help);
        EXPECT_EQ(outcome.exitStatus, 0);
        // Compares with the function's own text, so an edit to the usage text needs no change
        // here.
        EXPECT_EQ(outcome.out, UsageText());
        EXPECT_EQ(outcome.err, "");
    }
}

}  // namespace
