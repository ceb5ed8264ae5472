// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "cli_process.h"
#include "file_bytes.h"
#include "results/score_files.h"

namespace {

using Output = ChildSetup::Output;

struct OutputCase {
    std::vector<std::string> args;
    Output output;
    std::string reason;  // the system's text that ends the message
};

// Whatever it printed, output that did not arrive is a failure with the reason.
const OutputCase kLostOutput[] = {
    {{"--version"}, Output::DevFull, "No space left on device"},
    {{"--version"}, Output::Closed, "Bad file descriptor"},
    {{"--help"}, Output::DevFull, "No space left on device"},
    {{"cpu", "--seconds", "0"}, Output::DevFull, "No space left on device"},
    {{"cpu", "--seconds", "0", "--json"}, Output::Closed, "Bad file descriptor"},
    {{"fpu", "--seconds", "0", "--compare"}, Output::ClosedPipe, "Broken pipe"},
};

void ExpectLostOutputSaid(const OutputCase& c) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " output " +
                 std::to_string(static_cast<int>(c.output)));
    ChildSetup setup;
    setup.output = c.output;
    const CliOutcome outcome = RunCliProcess(c.args, {}, setup);
    EXPECT_EQ(outcome.endSignal, 0);
    EXPECT_EQ(outcome.exitStatus, 1);
    const std::string message = "kelvo-cli: cannot write to standard output: " + c.reason + "\n";
    EXPECT_TRUE(outcome.err.size() >= message.size() &&
                outcome.err.compare(outcome.err.size() - message.size(), message.size(), message) ==
                    0)
        << outcome.err;
}

TEST(OutputErrors, OutputThatCannotBeWrittenExitsWithOneAndSaysWhy) {
    for (const OutputCase& c : kLostOutput) ExpectLostOutputSaid(c);
}

// The commands that read files and the data folder write their reports
// through the same standard output; each import has a data folder of its own,
// since its record would be a duplicate the second time.
TEST(OutputErrors, CompareDatabaseAndImportThatCannotBeWrittenSayWhy) {
    const std::string runs = std::string(KELVO_FIXTURES) + "/compare/";
    const OutputCase kReports[] = {
        {{"compare", runs + "base.json", runs + "faster.json"},
         Output::DevFull,
         "No space left on device"},
        {{"compare", runs + "base.json", runs + "faster.json", "--json"},
         Output::ClosedPipe,
         "Broken pipe"},
        {{"database", "cpu"}, Output::DevFull, "No space left on device"},
        {{"database", "fpu", "--json"}, Output::Closed, "Bad file descriptor"},
    };
    for (const OutputCase& c : kReports) ExpectLostOutputSaid(c);

    for (const Output output : {Output::DevFull, Output::Closed, Output::ClosedPipe}) {
        const std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/lost-import";
        std::filesystem::create_directories(folder);
        const Category& cpu = *FindCategory("CPU");
        std::filesystem::copy_file(CliProgramFolder() + "/" + cpu.databaseFile,
                                   folder + "/" + cpu.databaseFile);
        WriteResultsFile(folder + "/run.kvr", cpu, 3333, "[ New CPU ]", {4000, 2000});
        const std::string reason = output == Output::DevFull  ? "No space left on device"
                                   : output == Output::Closed ? "Bad file descriptor"
                                                              : "Broken pipe";
        ExpectLostOutputSaid(
            {{"import", folder + "/run.kvr", "--data-dir", folder}, output, reason});
        std::filesystem::remove_all(folder);
    }
}

// The list has something to lose only where a partition is offered: without
// one, `partitions` fails for that reason (shown where it runs in a chroot).
TEST(OutputErrors, APartitionListThatCannotBeWrittenExitsWithOneAndSaysWhy) {
    const CliOutcome plain = RunCliProcess({"partitions"});
    if (plain.exitStatus != 0) GTEST_SKIP() << "nothing to list: " << plain.err;
    ExpectLostOutputSaid({{"partitions"}, Output::DevFull, "No space left on device"});
}

// `kelvo-cli cpu --save FILE | head -1`: the reader has gone when the report
// comes, and the file saved before it stays whole.
TEST(OutputErrors, AClosedPipeKeepsTheResultsFileAndExitsWithOne) {
    const std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/closed-pipe";
    std::filesystem::create_directories(folder);
    ChildSetup setup;
    setup.output = Output::ClosedPipe;
    const CliOutcome outcome =
        RunCliProcess({"cpu", "--seconds", "1", "--save", folder + "/run"}, {}, setup);
    EXPECT_NE(outcome.endSignal, SIGPIPE);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.err.find("cannot write to standard output: Broken pipe"), std::string::npos)
        << outcome.err;

    const std::string saved = ReadFile(folder + "/run.kvr");
    // Banner, category line, score, description and the two counts, each ended.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 6) << saved;
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
    const ResultsFileAnswer answer = ReadResultsFile(folder + "/run.kvr", "CPU");
    EXPECT_EQ(answer.status, ResultsFileStatus::Ok);
    EXPECT_GT(answer.score, 0u);
    std::filesystem::remove_all(folder);
}

}  // namespace
