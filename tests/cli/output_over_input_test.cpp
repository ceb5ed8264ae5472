// SPDX-License-Identifier: GPL-3.0-or-later
// An output named by the user that reaches a file the same call reads (an
// input of compare, a database or current-score file of the data folder),
// by its name, another spelling, the user's own link or a hard link, is
// refused before anything is written: the message names both, exit 1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "cli_process.h"
#include "file_bytes.h"
#include "results/categories.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the command-line program in a scratch folder that holds compare inputs, the
// databases, a current-score file and several links to them. SetUp fills the folder and then
// records the bytes of its files in before_. Each table row names one output that lands on an
// input, and expects exit status 1, nothing on standard output and one exact message.
// ExpectUntouched then compares the folder with the record, so a refusal that comes after a write
// fails too.
class OutputOverInputTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(KELVO_CLI_TEST_ROOT);
        // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards; it
        // does not create parent folders.
        std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/over-input-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder_ = pattern;
        fs::create_directories(folder_ + "/sub");
        const std::string runs = std::string(KELVO_FIXTURES) + "/compare/";
        fs::copy_file(runs + "base.json", folder_ + "/base.json");
        fs::copy_file(runs + "faster.json", folder_ + "/new.json");
        for (const Category& category : Categories())
            fs::copy_file(CliProgramFolder() + "/" + category.databaseFile,
                          folder_ + "/" + category.databaseFile);
        WriteFile(folder_ + "/ThisCPU.tmp", "a window's score");
        // A relative target is resolved from the link's own folder, so the link works whatever the
        // working folder is.
        fs::create_symlink("new.json", folder_ + "/link.svg");
        fs::create_hard_link(folder_ + "/base.json", folder_ + "/hard.svg");
        fs::create_symlink("CPUDatabase.kvr", folder_ + "/database-link.kvr");
        // This has to come last: a file made after it would be missing from before_ and reported
        // as written. is_regular_file follows symbolic links, so link.svg is recorded with the
        // bytes of new.json, while the folder sub is passed over.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            if (entry.is_regular_file()) before_[entry.path().string()] = ReadFile(entry.path());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Every file of the folder holds what it held, and nothing was added.
    void ExpectUntouched() const {
        std::size_t files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const auto held = before_.find(entry.path().string());
            ASSERT_NE(held, before_.end()) << entry.path() << " was written";
            // Comparing inside EXPECT_TRUE keeps whole file contents out of a failure message.
            EXPECT_TRUE(ReadFile(entry.path()) == held->second) << entry.path() << " was changed";
        }
        // The lookup above catches an added file; the count catches one that has gone.
        EXPECT_EQ(files, before_.size());
    }

    std::string folder_;
    std::map<std::string, std::string> before_;
};

TEST_F(OutputOverInputTest, APictureOverAComparedFileIsRefused) {
    // The message gives the input as the command line spelled it, so link.svg is reported as
    // new.json. hard.svg has a resolved path of its own, so only the identity of the file, not its
    // path, ties it to base.json.
    const struct {
        std::string plot;
        std::string input;  // as the message names it
    } cases[] = {
        {"new.json", "the NEW file new.json"},
        {"sub/../base.json", "the BASE file base.json"},
        {"link.svg", "the NEW file new.json"},
        {"hard.svg", "the BASE file base.json"},
    };
    ChildSetup setup;
    // The relative names in the arguments and the expected messages count from this folder.
    setup.workingFolder = folder_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot);
        const CliOutcome outcome =
            RunCliProcess({"compare", "base.json", "new.json", "--plot", c.plot}, {}, setup);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "kelvo-cli: cannot write the picture " + c.plot + ": it is " +
                                   c.input + ", which the comparison reads\n");
        // The rows share one folder, so checking after each ties a change to the row that made it.
        ExpectUntouched();
    }
}

TEST_F(OutputOverInputTest, ARunsOutputOverAFileOfTheDataFolderIsRefused) {
    // CPUDatabase is given without its ending, and the message shows the name with .kvr added. The
    // second row is an fpu run refused over the CPU database, so the check reaches beyond the
    // category being tested; its data folder comes from the environment instead of --data-dir. The
    // "./" in the messages is the data folder "." joined to the file's name.
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        std::string said;
    } cases[] = {
        {{"cpu", "--seconds", "0", "--data-dir", ".", "--save", "CPUDatabase"},
         {},
         "cannot write the results file CPUDatabase.kvr: it is the CPU database "
         "./CPUDatabase.kvr, which this command reads"},
        {{"fpu", "--seconds", "0", "--save", "database-link.kvr"},
         {{"KELVO_DATA_DIR", "."}},
         "cannot write the results file database-link.kvr: it is the CPU database "
         "./CPUDatabase.kvr, which this command reads"},
        {{"all", "--seconds", "0", "--data-dir", ".", "--openmetrics", "sub/../HDDDatabase.kvr"},
         {},
         "cannot write the metrics file sub/../HDDDatabase.kvr: it is the Hard Disk database "
         "./HDDDatabase.kvr, which this command reads"},
        {{"cpu", "--seconds", "0", "--data-dir", ".", "--openmetrics", "ThisCPU.tmp"},
         {},
         "cannot write the metrics file ThisCPU.tmp: it is the CPU current-score file "
         "./ThisCPU.tmp, which this command reads"},
        {{"fpu", "--scaling", "--seconds", "0", "--data-dir", ".", "--plot", "FPUDatabase.kvr"},
         {},
         "cannot write the picture FPUDatabase.kvr: it is the FPU database ./FPUDatabase.kvr, "
         "which this command reads"},
    };
    ChildSetup setup;
    setup.workingFolder = folder_;
    for (const auto& c : cases) {
        // Each row ends with its output's name, which differs from row to row and so identifies
        // the failing one.
        SCOPED_TRACE(c.arguments.back());
        const CliOutcome outcome = RunCliProcess(c.arguments, c.environment, setup);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "kelvo-cli: " + c.said + "\n");
        ExpectUntouched();
    }
}

}  // namespace
