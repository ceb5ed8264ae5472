// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/folders/program_folder.h"
#include "platform/system/clock.h"
#include "platform/threads/random15.h"

namespace {

// Checks three small platform services: splitting an executable's path into folder and application
// name, a 15-bit random generator and a wall of time stamps that must not run backwards. The path
// cases run as a table through one parameterised test, while the others call the platform
// functions directly and compare one answer with another.
struct FolderCase {
    const char* executable;
    const char* folder;
    const char* name;
};

class ProgramFolderTest : public testing::TestWithParam<FolderCase> {};

// The name loses its extension and the folder has no slash at its end: /usr/bin/bench.bin gives
// /usr/bin and bench.
TEST_P(ProgramFolderTest, FolderAndNameComeFromTheExecutablePath) {
    EXPECT_EQ(platform::FolderOfExecutable(GetParam().executable), GetParam().folder);
    EXPECT_EQ(platform::ApplicationNameOf(GetParam().executable), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFolderTest,
                         testing::Values(FolderCase{"/kelvo-benchmark", "", "kelvo-benchmark"},
                                         FolderCase{"/opt/tools/bench/kelvo-benchmark",
                                                    "/opt/tools/bench", "kelvo-benchmark"},
                                         FolderCase{"/home/ann/a/very/deep/folder/of/many/levels/k",
                                                    "/home/ann/a/very/deep/folder/of/many/levels",
                                                    "k"},
                                         FolderCase{"/usr/bin/bench.bin", "/usr/bin", "bench"}));

// The real folder is read before it is replaced, so the last check has something to compare with.
// The first check holds only while the test binary is called platform_tests.
TEST(ProgramFolder, IsTheRunningExecutablesFolderUnlessReplaced) {
    const std::string own = platform::ProgramFolder();
    EXPECT_EQ(platform::ExecutablePath(), own + "/platform_tests");
    platform::SetProgramFolder("/tmp/elsewhere");
    EXPECT_EQ(platform::ProgramFilePath("ThisCPU.tmp"), "/tmp/elsewhere/ThisCPU.tmp");
    platform::SetProgramFolder("");
    EXPECT_EQ(platform::ProgramFolder(), own);
}

TEST(Random15, ValuesStayWithin15BitsAndSeedingRepeatsTheSequence) {
    platform::SeedRandom15(1234);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = platform::Random15();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        first.push_back(v);
    }
    platform::SeedRandom15(1234);
    for (int v : first) ASSERT_EQ(platform::Random15(), v);
    // 1000 draws from 32768 values should repeat about 15 times, leaving some 985 distinct ones;
    // 900 leaves room for chance yet catches a short cycle.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 900u);
}

// The main thread seeds and draws first, so a generator shared between threads would give the new
// thread a value from seed 99's sequence.
TEST(Random15, EachThreadStartsFromSeedOneWhateverOthersDo) {
    platform::SeedRandom15(99);
    platform::Random15();
    int fresh = -1, reference = -1;
    std::thread([&] { fresh = platform::Random15(); }).join();
    std::thread([&] {
        platform::SeedRandom15(1);
        reference = platform::Random15();
    }).join();
    EXPECT_EQ(fresh, reference);
}

TEST(Clock, MillisecondsStayInRangeAndTimeDoesNotGoBack) {
    const platform::Timestamp a = platform::Now();
    const platform::Timestamp b = platform::Now();
    EXPECT_GE(a.milliseconds, 0);
    EXPECT_LE(a.milliseconds, 999);
    // Both parts are joined before comparing because milliseconds alone fall at a new second: 5 s
    // 999 ms, then 6 s 0 ms, is 5999 against 6000.
    EXPECT_GE(b.seconds * 1000 + b.milliseconds, a.seconds * 1000 + a.milliseconds);
}

}  // namespace
