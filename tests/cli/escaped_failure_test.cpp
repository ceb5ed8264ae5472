// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console/escaped_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "cli/options/exit_status.h"
#include "cli/run/private_run_folder.h"
#include "cli_process.h"
#include "file_bytes.h"
#include "results/current_score_folder.h"

namespace {

struct EscapeCase {
    std::function<void()> fail;
    std::string said;
};

TEST(EscapedFailure, IsOneLineNamingItAndExitOne) {
    const EscapeCase cases[] = {
        {[] { throw std::bad_alloc(); }, "out of memory"},
        {[] { throw std::runtime_error("the disk caught fire"); }, "the disk caught fire"},
        {[] { throw 7; }, "an exception of an unknown kind"},
    };
    for (const EscapeCase& c : cases) {
        testing::internal::CaptureStderr();
        const int status = CatchEscapedFailure([&c] {
            c.fail();
            return kExitDone;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "kelvo-cli: cannot go on: " + c.said + "\n");
        EXPECT_EQ(status, kExitFailed);
    }
}

TEST(EscapedFailure, RemovesTheRunsPrivateFolderOnTheWayOut) {
    const std::string programFolder = CurrentScoreFolder();
    std::string runFolder;
    testing::internal::CaptureStderr();
    CatchEscapedFailure([&runFolder]() -> int {
        PrivateRunFolder folder;
        runFolder = CurrentScoreFolder();
        WriteFile(CurrentScorePath(Categories().front()), "a score");
        throw std::bad_alloc();
    });
    testing::internal::GetCapturedStderr();
    ASSERT_NE(runFolder, programFolder);
    EXPECT_FALSE(std::filesystem::exists(runFolder));
    EXPECT_EQ(CurrentScoreFolder(), programFolder);
}

// An input near the size limit, read whole, outgrows a small address space.
TEST(EscapedFailure, MemoryThatRunsOutInACommandEndsItWithExitOne) {
    ChildSetup setup;
    setup.addressSpaceLimit = 32u << 20;
    if (RunCliProcess({"--version"}, {}, setup).exitStatus != 0)
        GTEST_SKIP() << "kelvo-cli does not start in 32 MB of address space here";
    const std::string folder = std::string(KELVO_CLI_TEST_ROOT) + "/escaped-failure";
    std::filesystem::create_directories(folder);
    const std::string line = ReadFile(std::string(KELVO_FIXTURES) + "/compare/base.json");
    std::string runs;
    while (runs.size() < (15u << 20)) runs += line;
    WriteFile(folder + "/big.json", runs);

    const CliOutcome outcome = RunCliProcess(
        {"compare", folder + "/big.json", std::string(KELVO_FIXTURES) + "/compare/base.json"}, {},
        setup);
    EXPECT_EQ(outcome.endSignal, 0);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.err, "kelvo-cli: cannot go on: out of memory\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
