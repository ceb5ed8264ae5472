// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_shape.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

const std::string kVm =
    "Note: This is a virtual machine: the host and its other guests can change the score.";
// Differs from kScsiDisk only in the bracketed disk type, which LineShape replaces by an ellipsis,
// so the two notes have one shape and match each other.
const std::string kDisk =
    "Note: The partition is on a virtual disk (virtio): the score measures the host's storage "
    "and caches, not a disk.";
const std::string kScsiDisk =
    "Note: The partition is on a virtual disk (scsi): the score measures the host's storage "
    "and caches, not a disk.";
// A note of the moment: it may stand on one side only without a fault. kOtherLoad is the same note
// with another figure.
const std::string kLoad =
    "Note: Other programs used 6.8 CPUs during the run; the score is likely low.";
const std::string kOtherLoad =
    "Note: Other programs used 0.7 CPUs during the run; the score is likely low.";
const std::string kSkip = "Note: The 2d test is skipped: no graphical display can be opened.";

// The cases below pick lines by index: 0 to 3 are the message, the device, the result and the
// score, 4 and 5 the two notes. kPrintedHdd keeps the same order, so a line added here shifts
// those indexes in both lists.
const Lines kShownHdd = {"HDD test completed successfully.",
                         "[ 258019 MB Partition ]",
                         "Result: 686582 (799590 KB/s read, 517068 KB/s  write).",
                         "Score: 686582",
                         kVm,
                         kDisk};

// Works on its own copy, so the shared constants stay as they are. The index must be below the
// size, since erasing at the end is undefined. Nested calls remove the highest index first (5,
// then 4, then 3), because a removal moves the later lines down.
Lines Without(Lines lines, std::size_t index) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    return lines;
}

Lines Swapped(Lines lines, std::size_t a, std::size_t b) {
    std::swap(lines[a], lines[b]);
    return lines;
}

struct ShapeCase {
    const char* what;
    Lines shown;
    Lines printed;
    // Holds shapes as LineShape makes them, not raw lines. A standing note whose shape is in here
    // must be on both sides; one that is not may be missing from either.
    std::set<std::string> shared;
    std::string fault;  // a part of the first fault, or empty when they agree
};

// GoogleTest finds this overload by the argument's type and names a failing case by its
// description instead of dumping the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.what; }

class CompareShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(CompareShapeTest, FindsWhatTheDocumentLacksOrHasWrong) {
    const ShapeCase& c = GetParam();
    const ShapeCheck check = CompareShape(c.shown, c.printed, c.shared);
    if (c.fault.empty()) {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(check.faults.empty()) << c.what << ": " << check.faults.front();
        return;
    }
    // Must be an ASSERT: it ends the test before front() would read from an empty list.
    ASSERT_FALSE(check.faults.empty()) << c.what;
    // Only the first fault is compared, and only in part, so a case also fixes which difference is
    // reported first. A removed line can cause further faults that go unchecked.
    EXPECT_NE(check.faults.front().find(c.fault), std::string::npos)
        << c.what << ": " << check.faults.front();
}

const std::set<std::string> kSharedHdd = {LineShape(kVm), LineShape(kDisk)};
// The same run on another machine: other figures, another partition size and a scsi disk, yet line
// for line the same shapes as kShownHdd.
const Lines kPrintedHdd = {"HDD test completed successfully.",
                           "[ 93000 MB Partition ]",
                           "Result: 254530 (240972 KB/s read, 274867 KB/s  write).",
                           "Score: 254530",
                           kVm,
                           kScsiDisk};

// An empty last field means the two sides must agree. Rows of one shape may differ in number:
// three table rows (shape "# # # #%" or alike) against two pass, as do three runs against two and
// one partition against three. Within a repeated run a shared note still counts, so a last run
// without it is a fault. Notes present on both sides must keep their order, even those of the
// moment. Blank lines count as lines. In JSON, values, nulls, map contents and the notes list may
// differ, but keys, their order, value kinds and the number of rates may not.
const ShapeCase kShapeCases[] = {
    {"other figures, device and virtual disk", kShownHdd, kPrintedHdd, kSharedHdd, ""},
    {"a line removed from the document", Without(kShownHdd, 2), kPrintedHdd, kSharedHdd,
     "the document shows \"Score: 686582\" where the program printed \"Result: 254530"},
    {"the last line removed from the document", Without(Without(Without(kShownHdd, 5), 4), 3),
     kPrintedHdd, kSharedHdd, "the program printed \"Score: 254530\", a line the document lacks"},
    {"a line the program no longer prints", kShownHdd, Without(kPrintedHdd, 1), kSharedHdd,
     "the document shows \"[ 258019 MB Partition ]\" where the program printed \"Result"},
    {"two lines swapped", Swapped(kShownHdd, 2, 3), kPrintedHdd, kSharedHdd,
     "the document shows \"Score: 686582\""},
    {"a shared note removed from the document", Without(kShownHdd, 4), kPrintedHdd, kSharedHdd,
     "the program printed \"" + kVm + "\" after \"Score: 686582\", where the document has"},
    {"a shared note this run did not print", kShownHdd, Without(kPrintedHdd, 4), kSharedHdd,
     "the document shows \"" + kVm + "\" after \"Score: 686582\", where this machine printed"},
    {"a shared note moved to another place",
     {"A 1", kVm, "B 2"},
     {"A 3", "B 4", kVm},
     {LineShape(kVm)},
     "the document shows \"" + kVm + "\" after \"A 1\""},
    {"notes swapped", Swapped(kShownHdd, 4, 5), kPrintedHdd, kSharedHdd, "another order"},
    {"standing notes of another machine", kShownHdd, Without(Without(kPrintedHdd, 5), 4), {}, ""},
    {"standing notes of this machine only", Without(Without(kShownHdd, 5), 4), kPrintedHdd, {}, ""},
    {"a note of the moment in the document only",
     {"Score: 1", kLoad, kVm},
     {"Score: 2", kVm},
     {LineShape(kVm)},
     ""},
    {"a note of the moment in the output only",
     {"Score: 1", kVm},
     {"Score: 2", kVm, kOtherLoad},
     {LineShape(kVm)},
     ""},
    {"a note of the moment out of order",
     {"Score: 1", kLoad, kVm},
     {"Score: 2", kVm, kLoad},
     {LineShape(kVm)},
     "another order"},
    {"a table with this machine's number of rows",
     {"copies total", "     1    14360  100.0%", "     2    27690   96.4%",
      "     7   66559   66.2%", kVm},
     {"copies total", "     1     9000  100.0%", "     2    18000  100.0%", kVm},
     {LineShape(kVm)},
     ""},
    {"a series of runs as long as this machine's",
     {"Run 1 of up to 8: Result: 1.", kLoad, kVm, "Run 2 of up to 8: Result: 2.", kLoad, kVm,
      "Run 3 of up to 8: Result: 3.", kVm, "Median score: 2"},
     {"Run 1 of up to 8: Result: 5.", kVm, "Run 2 of up to 8: Result: 6.", kOtherLoad, kVm,
      "Median score: 5"},
     {LineShape(kVm)},
     ""},
    {"a series whose last run lacks a shared note",
     {"Run 1 of 2: Result: 1.", kVm, "Run 2 of 2: Result: 2.", kVm, "Median score: 1"},
     {"Run 1 of 2: Result: 5.", kVm, "Run 2 of 2: Result: 6.", "Median score: 5"},
     {LineShape(kVm)},
     "where this machine printed no such note"},
    {"a partition list with this machine's partitions",
     {"C: \"/root\" [ext4]"},
     {"C: \"/home/ann\" [ext4]", "D: \"/srv\" [xfs]", "E: \"/media/usb\" [vfat]"},
     {},
     ""},
    {"blank lines between the tests of all",
     {"A", "", kSkip, "", "B"},
     {"A", "", kSkip, "B"},
     {LineShape(kSkip)},
     "the document shows \"\" where the program printed \"B\""},
    {"a metrics note and its family",
     {"kelvo_score{device=\"[ X ]\"} 1", "# TYPE kelvo_run_note gauge",
      "kelvo_run_note{test=\"cpu\",note=\"virtual_machine\"} 1", "# TYPE kelvo_run_duration gauge"},
     {"kelvo_score{device=\"[ Y ]\"} 2", "# TYPE kelvo_run_note gauge",
      "kelvo_run_note{test=\"cpu\",note=\"other_load\"} 1",
      "kelvo_run_note{test=\"cpu\",note=\"virtual_machine\"} 1", "# TYPE kelvo_run_duration gauge"},
     {"# TYPE kelvo_run_note gauge", "kelvo_run_note{test=\"cpu\",note=\"virtual_machine\"} #"},
     ""},
    {"a metrics note left out",
     {"kelvo_score 1", "# TYPE kelvo_run_duration gauge"},
     {"kelvo_score 2", "kelvo_run_note{test=\"cpu\",note=\"virtual_machine\"} 1",
      "# TYPE kelvo_run_duration gauge"},
     {"kelvo_run_note{test=\"cpu\",note=\"virtual_machine\"} #"},
     "where the document has no"},
    {"JSON with other figures, nulls, maps and notes",
     {R"({"score":1,"rates":[{"value":2,"unit":"a"}],"c":{"g":{},"vm":null},"notes":[{"key":"x","figures":{"cpus":1}},{"key":"y","figures":{}}]})"},
     {R"({"score":9,"rates":[{"value":8,"unit":"b"}],"c":{"g":{"powersave":[0,1]},"vm":true},"notes":[{"key":"y","figures":{}}]})"},
     {},
     ""},
    {"JSON without a key the program prints",
     {R"({"score":1,"rates":[]})"},
     {R"({"score":1,"rates":[],"conditions":{}})"},
     {},
     "the document has no \"conditions\""},
    {"JSON keys in another order",
     {R"({"rates":[],"score":1})"},
     {R"({"score":1,"rates":[]})"},
     {},
     "the document has \"rates\" where the program printed \"score\""},
    {"JSON with a rate too few",
     {R"({"rates":[{"value":1}]})"},
     {R"({"rates":[{"value":1},{"value":2}]})"},
     {},
     "the object.rates: the document has 1 entries"},
    {"JSON of another kind",
     {R"({"score":"1"})"},
     {R"({"score":1})"},
     {},
     "the object.score: the document has a string, the program printed a number"},
    {"text where JSON is shown",
     {R"({"score":1})"},
     {"Score: 1"},
     {},
     "the program printed no JSON object"},
};

// Tests are numbered by their position in the array, so a case put in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, CompareShapeTest, testing::ValuesIn(kShapeCases));

TEST(CompareShape, SaysWhichNotesItLeftToTheMachine) {
    // With no shared shapes, the standing note printed here is no fault either; both notes are
    // reported in machineNotes instead, the document's first, with their original text rather than
    // their shape.
    const ShapeCheck check = CompareShape({"Score: 1", kLoad}, {"Score: 2", kVm}, {});
    EXPECT_TRUE(check.faults.empty());
    EXPECT_EQ(check.machineNotes,
              (Lines{"shown, not printed here: " + kLoad, "printed here, not shown: " + kVm}));
}

TEST(LineShape, MakesFiguresDevicesPathsAndSpacingAlike) {
    const std::pair<const char*, const char*> cases[] = {
        {"Result: 12340 (13294 matrix mult, 10432 list sort).",
         "Result: # (# matrix mult, # list sort)."},
        {"[ AMD EPYC, 2245 MHz ]", "[…]"},
        {"C: \"/root\" [ext4]", "#: \"PATH\" […]"},
        {"E: \"/media/ann/My Disk\" [vfat]", "#: \"PATH\" […]"},
        {"/root/testfile.tmp: the name is already in use", "PATH: the name is already in use"},
        {"KB/s read, 1.0.1.0 <https://gnu.org/licenses/gpl.html>.",
         "KB/s read, # <https://gnu.org/licenses/gpl.html>."},
        {"     1        14360           14360      100.0%", "# # # #%"},
        {"\"start_time\":\"2026-12-22T01:31:01+00:00\"", "\"start_time\":\"#-#-#T#:#:#+#:#\""},
        {"Note: The partition is on a virtual disk (virtio): x",
         "Note: The partition is on a virtual disk (…): x"},
        {"Result: 1 (2 KB/s read)", "Result: # (# KB/s read)"},
    };
    for (const auto& [line, shape] : cases) EXPECT_EQ(LineShape(line), shape) << line;
}

// The kind decides what a missing line means to CompareShape: a plain line must match, a standing
// note is required only if shared, and a passing note may come and go.
TEST(KindOf, TellsStandingNotesFromTheMomentsAndFromPlainLines) {
    EXPECT_EQ(KindOf(kVm), LineKind::StandingNote);
    EXPECT_EQ(KindOf(kDisk), LineKind::StandingNote);
    EXPECT_EQ(KindOf(kSkip), LineKind::StandingNote);
    EXPECT_EQ(KindOf("Note: CPUs 0-3 use the powersave frequency governor"),
              LineKind::StandingNote);
    EXPECT_EQ(KindOf(kLoad), LineKind::PassingNote);
    // An unknown note falls back to passing, so a new note is not required of the document until
    // KindOf knows it as standing.
    EXPECT_EQ(KindOf("Note: a note this list has not met"), LineKind::PassingNote);
    // For a metrics line the note label decides: with the same test label, virtual_disk is
    // standing and other_io passing.
    EXPECT_EQ(KindOf("kelvo_run_note{test=\"hdd\",note=\"virtual_disk\"} 1"),
              LineKind::StandingNote);
    EXPECT_EQ(KindOf("kelvo_run_note{test=\"hdd\",note=\"other_io\"} 1"), LineKind::PassingNote);
    EXPECT_EQ(KindOf("# HELP kelvo_run_note 1 for each note"), LineKind::StandingNote);
    // The prefix with the side and the run count is skipped, and the text after the colon is
    // judged like a note of its own.
    EXPECT_EQ(KindOf("  Note in BASE (2 of 6 runs): Other programs used 1.2 CPUs during the run."),
              LineKind::PassingNote);
    EXPECT_EQ(KindOf("  Note in NEW (6 of 6 runs): This is a virtual machine: the host ..."),
              LineKind::StandingNote);
    // Passing although it does not begin with "Note:", since whether a series stops early depends
    // on how its runs turn out.
    EXPECT_EQ(KindOf("Stopped: precise to \u00b10.8 % after 6 runs"), LineKind::PassingNote);
    EXPECT_EQ(KindOf("cpu: NEW is 4.2 % faster (95 % interval 2.1 % to 6.3 %)"), LineKind::Plain);
    EXPECT_EQ(KindOf("Score: 1"), LineKind::Plain);
    // The method in brackets depends on the figures, so on this line "exact" and "normal
    // approximation" must give one shape. The next check keeps that leniency from spreading to
    // other lines with the same brackets.
    EXPECT_EQ(LineShape("  Mann-Whitney U = 0 of 36 pairs, two-sided p = 0.0022 (exact)"),
              LineShape("  Mann-Whitney U = 1 of 36 pairs, two-sided p = 0.0049 (normal "
                        "approximation)"));
    EXPECT_NE(LineShape("cpu: no difference that these runs can show (exact)"),
              LineShape("cpu: no difference that these runs can show (normal approximation)"));
    // Indentation before "Note" is allowed, as above, but other text before "Note:" makes the line
    // plain.
    EXPECT_EQ(KindOf("kelvo-cli: Note: not at the start"), LineKind::Plain);
}

}  // namespace
