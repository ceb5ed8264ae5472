// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/record_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_bytes.h"
#include "support/fixture_tree.h"
#include "support/temp_program_folder.h"

namespace {

// Checks that a results file is either accepted as a new database record or refused with the right
// reason. A table holds the bytes of each case's file, most of them made by the program's own
// writer, and one loop puts them on disk in turn and compares the verdict. A second test covers
// paths that are not regular files.
const Category& Cpu() { return *FindCategory("CPU"); }
const Category& Fpu() { return *FindCategory("FPU"); }
const Category& Hdd() { return *FindCategory("Hard Disk"); }
const Category& Card() { return *FindCategory("2D Card"); }

const std::string kEpyc = "[ AMD EPYC, 2245 MHz ]";

// What the database already holds.
const std::vector<ScoreRecord> kPresent = {{10699, kEpyc, {10926, 10247}}};

std::string Saved(const Category& category, std::uint32_t score, const std::string& description,
                  const std::vector<std::uint32_t>& counts) {
    // A folder of its own: runs of this test side by side, or by other users,
    // would otherwise write and remove each other's file.
    const FixtureTree scratch;
    const std::string path = scratch.Root() + "/saved.kvr";
    WriteResultsFile(path, category, score, description, counts);
    return ReadFile(path);
}

// Cuts the final line end, then keeps everything up to and including the one before it:
// "a\r\nb\r\n" becomes "a\r\nb", then "a\r\n". The input needs at least two lines, each ended by
// \r\n.
std::string WithoutLastLine(std::string bytes) {
    bytes.resize(bytes.size() - 2);
    return bytes.substr(0, bytes.rfind("\r\n") + 2);
}

struct CheckCase {
    const char* name;
    std::string bytes;  // the file's contents; empty: no file at all
    // Null accepts a file of whichever category it names.
    const Category* wanted;
    const char* refusal;  // a part of the reason; empty: accepted
};

TEST(RecordCheck, RefusesEachFaultWithItsReasonAndAcceptsGoodFiles) {
    // The good scores follow from the rates, rounded down. CPU: (2 * 10926 + 10247) / 3 = 10699,
    // and one more in the first rate gives 10700. Hard Disk: (0.6 * 721302957 + 0.4 * 596277111) /
    // 1024 = 655559, while the swapped rates give 631140, so the order of the rates matters. A
    // changed rate also makes a record new although its description is already present.
    const CheckCase cases[] = {
        {"a new CPU", Saved(Cpu(), 3333, "[ Other CPU ]", {4000, 2000}), &Cpu(), ""},
        {"same CPU, other rates", Saved(Cpu(), 10700, kEpyc, {10927, 10247}), &Cpu(), ""},
        {"any category", Saved(Fpu(), 2000, "[ F ]", {2000, 2000}), nullptr, ""},
        {"disk: read rate first", Saved(Hdd(), 655559, "[ D ]", {721302957, 596277111}), &Hdd(),
         ""},
        {"disk: rates swapped", Saved(Hdd(), 655559, "[ D ]", {596277111, 721302957}), &Hdd(),
         "but its rates give 631140 by the Hard Disk formula"},
        {"2D card", Saved(Card(), 14491766, "[ X ]", {8087872, 168703, 14467}), &Card(), ""},
        {"no file", "", &Cpu(), "cannot be opened as a regular file"},
        {"not a results file", "hello\r\nworld\r\n", &Cpu(), "is not a results file"},
        {"other category's file", Saved(Fpu(), 2000, "[ F ]", {2000, 2000}), &Cpu(),
         "is a results file of the FPU category, not of the CPU one"},
        {"score 0", Saved(Cpu(), 0, "[ Idle ]", {0, 0}), &Cpu(), "has a score of 0"},
        {"score not from rates", Saved(Cpu(), 10700, "[ Edited ]", {10926, 10247}), &Cpu(),
         "has the score 10700, but its rates give 10699 by the CPU formula"},
        {"a rate line missing", WithoutLastLine(Saved(Cpu(), 3333, "[ C ]", {4000, 2000})), &Cpu(),
         "has 1 of its 2 rate lines"},
        {"already present", Saved(Cpu(), 10699, kEpyc, {10926, 10247}), &Cpu(),
         "is already in the CPU database (same description and rates)"},
    };
    TempProgramFolder folder;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path() + "/case.kvr";
        // All cases share one path, so the previous case's file has to go first; otherwise "no
        // file" would find the 2D card's.
        std::filesystem::remove(path);
        if (!c.bytes.empty()) WriteFile(path, c.bytes);
        const RecordCheck check = CheckResultsRecord(path, c.wanted, kPresent);
        if (*c.refusal == '\0') {
            EXPECT_EQ(check.refusal, "");
            // Has to stop the test on failure, because the next line dereferences the record.
            ASSERT_TRUE(check.record);
            EXPECT_EQ(check.record->score, ScoreOfCounts(*check.category, check.record->counts));
        } else {
            // Compares only a part of the reason, which leaves room for details such as the
            // system's own error text.
            EXPECT_NE(check.refusal.find(c.refusal), std::string::npos) << check.refusal;
            EXPECT_FALSE(check.record);
        }
    }
}

// A pipe or a folder in the place of a results file is refused without
// blocking or reading it.
TEST(RecordCheck, RefusesWhatIsNotARegularFile) {
    TempProgramFolder folder;
    const std::string pipe = folder.Path() + "/pipe.kvr";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(CheckResultsRecord(pipe, &Cpu(), {}).refusal,
              "cannot be opened as a regular file: Is a named pipe, not a regular file");
    EXPECT_EQ(CheckResultsRecord(folder.Path(), &Cpu(), {}).refusal,
              "cannot be opened as a regular file: Is a folder, not a regular file");
}

}  // namespace
