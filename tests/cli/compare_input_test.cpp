// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/compare/run_file.h"
#include "support/other_user.h"

namespace {

// Checks how a run file becomes pooled test data, first from text in memory, then from real paths.
// ParseRunFile either gives a RunFile, in which the runs of one test are gathered whatever shape
// they came in, or leaves a one-line reason in its error argument. UsePreciseScores then works on
// two parsed files together. The RunFilePath tests make their own folder with links, a pipe and an
// oversized file, and check which paths ReadRunFile accepts.
TEST(RunFileText, ReadsEveryShapeOfOutputAndRefusesWhatIsNot) {
    // The adjacent literals join into one object on a single line. run and run2 differ in score
    // and note text alone, so their runs can be pooled.
    const std::string run = R"({"test":"cpu","score":1000,"description":"[ A ]","run_seconds":10,)"
                            R"("notes":[{"key":"other_load","text":"Other 1.5"}]})";
    const std::string run2 = R"({"test":"cpu","score":1010,"description":"[ A ]","run_seconds":10,)"
                             R"("notes":[{"key":"other_load","text":"Other 2.5"}]})";
    const struct {
        // The rows cover a bare run, a series, lines that follow each other, and broken input. In
        // the 1e-320 row two objects touch with no newline between them, and the fault is still
        // placed in run 2.
        std::string text;
        // A skipped or failed test counts here as well: cpu twice and a skipped 2d make 2 tests,
        // with 2 runs of cpu.
        std::size_t tests, cpuRuns;  // when it is read
        // Being empty is what marks a row as one that must be read, so a refused row needs some
        // text here.
        std::string error;           // else a part of the reason
    } cases[] = {
        {run, 1, 1, ""},
        {R"({"test":"cpu","runs":[)" + run + "," + run2 + R"(],"summary":{}})", 1, 2, ""},
        // all's lines, a skipped test among them; outputs in a row pool their runs.
        {run + "\n" + R"({"test":"2d","skipped":true,"reason":"no display"})" + "\n" + run2, 2, 2,
         ""},
        {"", 0, 0, "holds no runs"},
        {"{\"test\":\"cpu\",", 0, 0, "not valid JSON: line 1, column 15"},
        {run + " x", 0, 0, "not valid JSON"},
        {R"({"test":"cpu","score":1e999})", 0, 0, "not valid JSON: number overflow"},
        {"{\"test\":\"cpu\",\"score\":1,\"description\":\"\xFF\"}", 0, 0, "not valid JSON"},
        {"[1]", 0, 0, "it holds a value that is not an object"},
        {R"({"test":"cpu"})", 0, 0, "neither a run nor a series of runs"},
        {R"({"test":"cpu","copies":[{"score":5}]})", 0, 0, "neither a run nor"},
        {R"({"score":5})", 0, 0, "a run without its test"},
        {R"({"test":"cpu","score":"5"})", 0, 0, "a run without a score"},
        // all's line for a test that failed: the other tests are still read.
        {run + "\n" + R"({"test":"2d","failed":true})", 2, 1, ""},
        // Scores are counts; the run is named by its place among its test's.
        {R"({"test":"cpu","score":-5})", 0, 0,
         "a score of -5 in run 1 of cpu, not a whole number from 0 to 4294967295"},
        {R"({"test":"cpu","score":4294967296})", 0, 0, "a score of 4294967296 in run 1 of cpu"},
        {run + R"({"test":"cpu","score":1e-320})", 0, 0, "a score of 1e-320 in run 2 of cpu"},
        {R"({"test":"cpu","score":1000.5})", 0, 0, "a score of 1000.5 in run 1 of cpu"},
        {R"({"test":"cpu","runs":[5]})", 0, 0, "a run that is not an object"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<RunFile> file = ParseRunFile(c.text, error);
        if (!c.error.empty()) {
            EXPECT_FALSE(file) << c.text;
            // A part of the reason is enough, but it holds the position: the cut-off object has 14
            // characters, so the parser stops at column 15.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
            // The commands print the reason behind a file name as one line, so a newline from the
            // parser must not get through.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            continue;
        }
        // This ends the whole test, because the lines below dereference the result.
        ASSERT_TRUE(file) << c.text << " -> " << error;
        EXPECT_EQ(file->tests.size(), c.tests) << c.text;
        ASSERT_TRUE(file->Find("cpu"));
        // The runs are pooled by test name: two separate outputs in a row give 2 scores, just as a
        // series of two does.
        EXPECT_EQ(file->Find("cpu")->scores.size(), c.cpuRuns) << c.text;
    }
}

TEST(RunFileText, KeepsEachDescriptionRunLengthAndKindOfNoteOnce) {
    std::string error;
    // Three lines of input: a series of three cpu runs, a skipped test and a failed one.
    const std::optional<RunFile> file = ParseRunFile(
        R"({"test":"cpu","runs":[)"
        R"({"test":"cpu","score":1,"description":"[ A ]","run_seconds":10,"notes":[{"key":"k","text":"one"}],)"
        R"("conditions":{"processor":{"other_cpus":1.5,"steal_cpus":0}}},)"
        R"({"test":"cpu","score":2,"description":"[ B ]","run_seconds":10,"notes":[{"key":"k","text":"two"}]},)"
        R"({"test":"cpu","score":3,"description":"[ A ]","run_seconds":30,"notes":[{"text":"bare"}]}]})"
        "\n{\"test\":\"2d\",\"skipped\":true,\"reason\":\"no display\"}"
        "\n{\"test\":\"hdd\",\"failed\":true}",
        error);
    ASSERT_TRUE(file) << error;
    const TestRuns& cpu = *file->Find("cpu");
    // Scores are kept one per run and in run order, unlike the lists below, which drop repeats.
    EXPECT_EQ(cpu.scores, (std::vector<double>{1, 2, 3}));
    // Runs 1 and 3 share "[ A ]", so the list has two entries, in the order first met.
    EXPECT_EQ(cpu.descriptions, (std::vector<std::string>{"[ A ]", "[ B ]"}));
    EXPECT_EQ(cpu.runSeconds, (std::vector<double>{10, 30}));
    EXPECT_EQ(cpu.otherCpus, (std::vector<double>{1.5}));  // only the run that measured it
    // A measured 0 is kept as a value; it does not count as missing.
    EXPECT_EQ(cpu.stealCpus, (std::vector<double>{0}));
    // Runs 1 and 2 share the key k and become one note; the note of run 3 has no key and stands
    // apart.
    ASSERT_EQ(cpu.notes.size(), 2u);
    EXPECT_EQ(cpu.notes[0].text, "one");
    // The merged note keeps the first text, counts both runs, and records that their texts were
    // not the same.
    EXPECT_EQ(cpu.notes[0].runs, 2u);
    EXPECT_TRUE(cpu.notes[0].textsDiffer);
    // A note without a key takes its text as the key.
    EXPECT_EQ(cpu.notes[1].key, "bare");
    // Skipped and failed are separate states: a skipped test has a reason and no scores, and is
    // not marked failed.
    EXPECT_EQ(file->Find("2d")->skipReason, "no display");
    EXPECT_FALSE(file->Find("2d")->failed);
    EXPECT_TRUE(file->Find("2d")->scores.empty());
    EXPECT_TRUE(file->Find("hdd")->failed);
}

// precise_score stands in for the score only where every run of both sides carries one.
TEST(RunFileText, ComparesByPreciseScoreWhereBothSidesCarryIt) {
    // Builds one line of output. precise is passed as text so that it is written digit for digit;
    // null leaves the field out.
    const auto run = [](const char* test, int score, const char* precise) {
        return std::string(R"({"test":")") + test + R"(","score":)" + std::to_string(score) +
               (precise ? std::string(R"(,"precise_score":)") + precise : std::string()) + "}\n";
    };
    std::string error;
    // Three situations on one side: both cpu runs carry a precise score, one of the two fpu runs
    // does, and the 2d run does not.
    std::optional<RunFile> base =
        ParseRunFile(run("cpu", 216, "216.4") + run("cpu", 216, "219.9") + run("fpu", 10, "10.5") +
                         run("fpu", 12, nullptr) + run("2d", 7, nullptr),
                     error);
    std::optional<RunFile> next = ParseRunFile(
        run("cpu", 228, "227.1") + run("fpu", 11, "11.2") + run("2d", 8, nullptr), error);
    ASSERT_TRUE(base && next) << error;
    // It takes both files at once because the choice for a test depends on the runs of both sides;
    // the scores are replaced in place.
    UsePreciseScores(*base, *next);
    EXPECT_TRUE(base->Find("cpu")->precise);
    EXPECT_EQ(base->Find("cpu")->scores, (std::vector<double>{216.4, 219.9}));
    // The whole score was 228, so 227.1 shows that the precise value was taken over and not worked
    // out from the other.
    EXPECT_EQ(next->Find("cpu")->scores, (std::vector<double>{227.1}));
    // One of BASE's fpu runs has none: both sides keep their whole scores.
    EXPECT_FALSE(base->Find("fpu")->precise);
    EXPECT_EQ(base->Find("fpu")->scores, (std::vector<double>{10, 12}));
    // NEW's own fpu run does carry 11.2, but stays at 11: mixing the two kinds across sides would
    // compare unlike figures.
    EXPECT_EQ(next->Find("fpu")->scores, (std::vector<double>{11}));
    EXPECT_FALSE(next->Find("2d")->precise);
}

// A note that only later runs gave takes its place in the program's order of
// notes, not the end of the list, so that a side's notes read alike whichever
// of its runs were disturbed.
TEST(RunFileText, KeepsTheNotesInTheOrderTheRunsGiveThem) {
    const auto note = [](const char* key) {
        return std::string(R"({"key":")") + key + R"(","text":")" + key + R"("})";
    };
    std::string error;
    // Run 1 gives vm, fewer; run 2 gives load, vm, fewer, last. Two of the keys are new in run 2,
    // one before the known ones and one after.
    const std::optional<RunFile> file = ParseRunFile(
        R"({"test":"cpu","runs":[{"test":"cpu","score":1,"notes":[)" + note("vm") + "," +
            note("fewer") + R"(]},{"test":"cpu","score":2,"notes":[)" + note("load") + "," +
            note("vm") + "," + note("fewer") + "," + note("last") + "]}]}",
        error);
    ASSERT_TRUE(file) << error;
    std::vector<std::string> keys;
    for (const TestRuns::Note& n : file->Find("cpu")->notes) keys.push_back(n.key);
    // Appending new keys at the end would give vm, fewer, load, last instead.
    EXPECT_EQ(keys, (std::vector<std::string>{"load", "vm", "fewer", "last"}));
}

// Gives each test a fresh folder with one readable run file in it, and removes the folder
// afterwards.
class RunFilePath : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp writes the final name over the six X in place, so the pattern has to be a
        // writable string of its own.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvo-compare-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        good_ = root_ + "/good.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a test reads it.
        std::ofstream(good_) << R"({"test":"cpu","score":1000})";
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Expects the path to be refused and gives back the reason. A fatal ASSERT cannot stand in a
    // function that returns a value, so this uses EXPECT.
    std::string Refused(const std::string& path) {
        std::string error;
        EXPECT_FALSE(ReadRunFile(path, error)) << path;
        return error;
    }

    std::string root_, good_;
};

TEST_F(RunFilePath, ReadsOnlyARegularFileOfAReasonableSize) {
    std::string error;
    EXPECT_TRUE(ReadRunFile(good_, error)) << error;
    // A link made by the user who runs the test is followed; RefusesALinkOfAnotherUser covers the
    // other case.
    ASSERT_EQ(symlink(good_.c_str(), (root_ + "/mine").c_str()), 0);
    EXPECT_TRUE(ReadRunFile(root_ + "/mine", error)) << error;

    // Nobody writes to this pipe, so a plain blocking open for reading would wait here without
    // end.
    ASSERT_EQ(mkfifo((root_ + "/pipe").c_str(), 0600), 0);
    const std::string big = root_ + "/big.json";
    std::ofstream(big) << R"({"test":"cpu","score":1000})";
    // truncate extends the file to one byte past the limit without writing that much data. The
    // JSON at its start is valid, so the size has to be what refuses it.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(kMaxRunFileBytes) + 1), 0);
    const std::pair<std::string, std::string> cases[] = {
        {root_ + "/missing.json", "No such file or directory"},
        {root_, "Is a folder, not a regular file"},
        {root_ + "/pipe", "Is a named pipe, not a regular file"},
        {"/dev/zero", "Is a device, not a regular file"},
        {big, "larger than 16 MB"},
    };
    // Refused runs a second time for the failure message; reading changes none of these paths, so
    // the reason is the same.
    for (const auto& [path, reason] : cases)
        EXPECT_NE(Refused(path).find(reason), std::string::npos) << path << ": " << Refused(path);
}

TEST_F(RunFilePath, RefusesALinkOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    const std::string link = root_ + "/theirs";
    ASSERT_EQ(symlink(good_.c_str(), link.c_str()), 0);
    // lchown changes the owner of the link and not of good.json, so the link's owner is the one
    // thing that differs from the accepted link above.
    ASSERT_EQ(lchown(link.c_str(), kOtherUser, kOtherGroup), 0);
    EXPECT_EQ(Refused(link), "Is a symbolic link owned by another user, not followed");
}

}  // namespace
