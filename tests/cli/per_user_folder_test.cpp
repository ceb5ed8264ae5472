// SPDX-License-Identifier: GPL-3.0-or-later
// An installed kelvo-cli keeps its databases in the per-user folder: when that
// folder cannot be made, what needs the databases fails at once and says why,
// and a plain run, which needs none, goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli_process.h"
#include "results/categories.h"
#include "results/score_files.h"

namespace fs = std::filesystem;

namespace {

// Lays out a throwaway installation, with the program in prefix/bin and the databases in
// prefix/share, and runs the program from there. SetUp builds that tree under a fresh name and
// TearDown removes it, so each test gets its own copy. Run hands the program an environment whose
// XDG_DATA_HOME is a regular file, so no folder can be made beneath it. The test then compares
// exit status and output between commands that need the databases and one that does not.
class InstalledCli : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(KELVO_CLI_TEST_ROOT);
        std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/installed-XXXXXX";
        // mkdtemp replaces the six X's in place, so the string names the real folder only after
        // this call.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        fs::create_directories(root_ + "/prefix/bin");
        fs::create_directories(root_ + "/prefix/share/kelvo-benchmark");
        // A hard link costs nothing; a build tree on another file system gets a copy.
        std::error_code linkError;
        fs::create_hard_link(KELVO_CLI_BINARY, Program(), linkError);
        if (linkError) fs::copy_file(KELVO_CLI_BINARY, Program());
        for (const Category& category : Categories())
            fs::copy_file(CliProgramFolder() + "/" + category.databaseFile,
                          root_ + "/prefix/share/kelvo-benchmark/" + category.databaseFile);
        // A file where a folder is expected makes creation fail with "Not a directory" for root as
        // well, which permission bits would not do.
        std::ofstream(root_ + "/a-file") << "x";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Program() const { return root_ + "/prefix/bin/kelvo-cli"; }

    CliOutcome Run(const std::vector<std::string>& arguments) const {
        ChildSetup setup;
        setup.program = Program();
        return RunCliProcess(
            arguments,
            {{"XDG_DATA_HOME", root_ + "/a-file"}, {"HOME", root_}, {"KELVO_DATA_DIR", ""}}, setup);
    }

    std::string root_;
};

TEST_F(InstalledCli, WhenThePerUserFolderCannotBeMadeWhatNeedsTheDatabasesFails) {
    const std::string saved = root_ + "/saved.kvr";
    // The source is a results file in the program's own format, so that import is left with only
    // the data folder to complain about.
    WriteResultsFile(saved, *FindCategory("CPU"), 1000, "[ A CPU ]", {1000, 1000});
    const std::string refusal = "kelvo-cli: the data folder " + root_ +
                                "/a-file/kelvo-benchmark cannot be created: Not a directory "
                                "(name a folder that serves with --data-dir or KELVO_DATA_DIR)\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"cpu", "--seconds", "0", "--compare"}, 1},
        {{"all", "--seconds", "0", "--compare"}, 1},
        {{"import", saved}, 1},
        {{"database", "cpu"}, 1},
        {{"cpu", "--seconds", "0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const CliOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitStatus, c.status);
        if (c.status == 0) {
            EXPECT_NE(outcome.out.find("CPU test completed successfully."), std::string::npos);
            EXPECT_EQ(outcome.err.find("data folder"), std::string::npos) << outcome.err;
        } else {
            // The whole text is compared, so a second message, such as one for each test of "all",
            // would fail here.
            EXPECT_EQ(outcome.err, refusal);
            EXPECT_EQ(outcome.out, "");
        }
    }
    // With HOME set to root_, a fallback to the default ~/.local/share would leave this folder
    // behind.
    EXPECT_FALSE(fs::exists(root_ + "/.local"));
}

}  // namespace
