// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "bench/run_notes.h"
#include "cli/report/conditions_json.h"
#include "cli/report/json_text.h"
#include "cli/report/json_writer.h"
#include "cli/report/run_report.h"
#include "results/results_file_name.h"

namespace {

// Checks the text, the JSON and the file names that kelvo-cli's reports are made of. Most tests
// walk a table of inputs and compare the answer with literal text; JSON is also parsed, which
// shows that a reader accepts it. NeighboursOf800 supplies the comparison that several report
// tests start from and then alter. The last test feeds one set of run conditions to both the JSON
// and the notes, so that the two cannot drift apart.
TEST(JsonText, EscapesWhatJsonRequiresAndKeepsUtf8) {
    const struct {
        // A std::string with an explicit length, because one case holds a NUL that would end a C
        // string after three of its nine bytes.
        std::string text;
        std::string literal;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a \"b\" c\\d", R"("a \"b\" c\\d")"},
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"bad \xFF end", "\"bad \xEF\xBF\xBD end\""},
        {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    // Bytes that are not valid UTF-8 are replaced one by one: the cut sequence E2 82 gives two
    // U+FFFD, and so does the overlong C0 AF.
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.literal);
        EXPECT_TRUE(nlohmann::json::accept(JsonString(c.text))) << c.literal;
    }
}

TEST(JsonText, FiguresFollowOneRuleAndMembersKeepTheirOrder) {
    // The member's name picks the number of decimals: four for efficiency and p_value, three for
    // the others here. A whole read_ms such as 12 is written bare, but a whole efficiency keeps
    // its zeros, and 1e20 keeps its three. NaN becomes null, since JSON has no number for it. For
    // p_value, 2 / 252 is 0.00794, written 0.0079.
    const struct {
        const char* member;
        double value;
        const char* text;
    } figures[] = {
        {"read_ms", 12, "12"},
        {"read_ms", 0.5, "0.500"},
        {"other_cpus", 1.23456, "1.235"},
        {"spread_percent", -2.25, "-2.250"},
        {"quota", 1e20, "100000000000000000000.000"},
        {"read_ms", std::nan(""), "null"},
        {"efficiency", 1, "1.0000"},
        {"efficiency", 0.98765, "0.9877"},
        {"p_value", 2.0 / 252, "0.0079"},
    };
    for (const auto& f : figures) EXPECT_EQ(JsonFigure(f.member, f.value), f.text) << f.value;

    // The rule for figures must hold at every depth: efficiency gets four decimals inside an
    // object and inside an array row alike. The score is above the range of a signed 32-bit
    // integer and must come out unchanged.
    const JsonValue document = {{"test", "cpu"},
                                {"score", 4000000000u},
                                {"seconds", -1},
                                {"read_ms", 2.5},
                                {"figures", {{"efficiency", 0.5}}},
                                {"rows", {{{"efficiency", 1.0}}, nullptr, true}},
                                {"text", std::string("bell\a del\x7F bad \xFF")},
                                {"empty", JsonValue::array()}};
    // The text is compared whole, since parsing it would lose the order of the members, the
    // decimals and the closing newline.
    EXPECT_EQ(JsonLine(document),
              "{\"test\":\"cpu\",\"score\":4000000000,\"seconds\":-1,\"read_ms\":2.500,"
              "\"figures\":{\"efficiency\":0.5000},\"rows\":[{\"efficiency\":1.0000},null,true],"
              "\"text\":\"bell\\u0007 del\\u007f bad \xEF\xBF\xBD\",\"empty\":[]}\n");
    EXPECT_TRUE(nlohmann::json::accept(JsonText(document)));
}

TEST(ResultsFilePath, AddsTheExtensionOnlyWhenTheNameHasNone) {
    // Only the last path component counts, so the dot in "dir.d" is no extension, and neither is
    // the leading dot of ".hidden". A bare trailing dot is replaced rather than doubled: "mine."
    // becomes "mine.kvr".
    const std::pair<std::string, std::string> cases[] = {
        {"mine", "mine.kvr"},  {"mine.kvr", "mine.kvr"},         {"mine.txt", "mine.txt"},
        {"mine.", "mine.kvr"}, {"dir.d/mine", "dir.d/mine.kvr"}, {".hidden", ".hidden.kvr"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultsFilePath(c.first), c.second) << c.first;
}

// Refusal is an absent value, not an empty path, and the empty name is refused as well.
TEST(ResultsFilePath, RefusesANameThatEndsInASlashOrNamesAFolder) {
    const std::string folder = testing::TempDir();
    for (const std::string& name : {std::string("dir/"), std::string("/"), std::string("."),
                                    std::string(""), folder, folder + "/"})
        EXPECT_EQ(ResultsFilePath(name), std::nullopt) << name;
}

// A score of 800 between records of 1200 and 500. Both descriptions end in a blank, which the
// expected texts lack, so tests that use them also check the trimming.
Comparison NeighboursOf800() {
    Comparison c;
    c.thisScoreRead = true;
    c.thisScore = 800;
    c.aboveScore = 1200;
    c.aboveText = "Fast CPU ";
    c.belowScore = 500;
    c.belowText = "Slow CPU ";
    c.deviceCount = 4;
    c.maximum = 1200;
    return c;
}

// A full bar is 40 marks for the maximum, and fractions are dropped: 800 * 40 / 1200 is 26.7 and
// draws 26, while 500 gives 16.7 and draws 16. Scores are padded to the widest one, so the
// descriptions line up.
TEST(ComparisonText, DrawsTheNeighboursOnOneScaleWithTheDeviceCount) {
    EXPECT_EQ(ComparisonText(NeighboursOf800(), CategoryOf(TestKind::Cpu)),
              "Reference database: 4 devices\n"
              "  [########################################] 1200  Fast CPU\n"
              "  [##########################..............]  800  This CPU\n"
              "  [################........................]  500  Slow CPU\n");
}

TEST(ComparisonText, LeavesOutTheBlankRows) {
    // Both neighbour scores stay unset and their texts are a single blank, which is how an absent
    // record looks. The run's own score is then the maximum and fills the bar.
    Comparison c;
    c.thisScoreRead = true;
    c.thisScore = 800;
    c.aboveText = c.belowText = " ";
    c.maximum = 800;
    EXPECT_EQ(ComparisonText(c, CategoryOf(TestKind::Cpu)),
              "Reference database: 0 devices\n"
              "  [########################################] 800  This CPU\n");
}

// Database descriptions are outside input: a row is there when its record
// is, whatever its text, and the text cannot cut or steer the output.
TEST(ComparisonText, ShowsEveryNeighbourRecordWithItsTextMadeSafe) {
    const struct {
        std::string description;  // as the database scan answers it
        std::string label;
    } cases[] = {
        {std::string("Fast\0CPU ", 9),
         "Fast\xEF\xBF\xBD"
         "CPU"},
        {" ", "(no description)"},
        {"\x1B]0;owned\x07"
         "CPU ",
         "\xEF\xBF\xBD]0;owned\xEF\xBF\xBD"
         "CPU"},
        {"\xC2\x9B"
         "31m\xFF ",
         "\xEF\xBF\xBD"
         "31m\xEF\xBF\xBD"},
        {"caf\xC3\xA9 CPU ", "caf\xC3\xA9 CPU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.description));
        RunReport report;
        report.test = TestKind::Cpu;
        report.record = {800, "[ This CPU ]", {1, 2}};
        report.comparison = NeighboursOf800();
        // Only the text changes; the score stays 1200. That is what keeps the row for the blank
        // description, which is then labelled instead of left out.
        report.comparison->aboveText = c.description;
        const std::string text = TextReport(report);
        // The searched text runs from the end of the bar into the start of the next row, so
        // anything added after the label, a line break included, would fail the match.
        EXPECT_NE(text.find("] 1200  " + c.label + "\n  ["), std::string::npos) << text;
        EXPECT_EQ(text.find('\0'), std::string::npos);
        EXPECT_EQ(text.find('\x1B'), std::string::npos);

        // parse throws on malformed JSON, so this line also checks that the description was
        // escaped properly.
        const nlohmann::json above =
            nlohmann::json::parse(JsonReport(report)).at("comparison").at("above");
        EXPECT_EQ(above.at("score"), 1200);
    }
}

TEST(JsonReport, TheHardDiskRatesFollowTheFileOrderWithTheComparison) {
    RunReport report;
    report.test = TestKind::Hdd;
    // The rates are in bytes, read before written, while the result line gives KB: 20971520 / 1024
    // is 20480 and 10485760 / 1024 is 10240.
    report.record = {16384, "[ 100 MB Partition ]", {20971520, 10485760}};
    report.resultLine = "Result: 16384 (20480 KB/s read, 10240 KB/s  write).";
    report.seconds = 30;
    report.comparison = NeighboursOf800();
    report.comparison->belowScore = 0;  // no record below, as the scan answers it
    report.comparison->belowText = " ";

    const nlohmann::json json = nlohmann::json::parse(JsonReport(report));
    EXPECT_EQ(json.at("category"), "Hard Disk");
    EXPECT_EQ(json.at("rates"), nlohmann::json::parse(R"([
        {"value": 20971520, "unit": "bytes read per second"},
        {"value": 10485760, "unit": "bytes written per second"}])"));
    // Parsed values are compared, so the order of members and the spacing do not matter here. The
    // absent record must be null, not an object with a score of 0.
    EXPECT_EQ(json.at("comparison"), nlohmann::json::parse(R"({"device_count": 4,
        "above": {"description": "Fast CPU", "score": 1200}, "below": null})"));
}

// The processor's facts say what was seen, and their verdict is the note's.
TEST(ConditionsJson, TheVirtualMachineVerdictAgreesWithItsNote) {
    // Either sign is enough by itself: the processor's flag with empty DMI texts, or DMI texts
    // without the flag. In the first case the machine is known to be virtual but not by which
    // hypervisor, so the name is null.
    const struct {
        bool hypervisorFlag;
        const char* vendor;
        const char* product;
        bool virtualMachine;
        nlohmann::json name;
    } kCases[] = {
        {false, "Dell Inc.", "OptiPlex 7090", false, nullptr},
        {true, "", "", true, nullptr},
        {true, "QEMU", "Standard PC (Q35 + ICH9, 2009)", true, "QEMU"},
        {false, "Microsoft Corporation", "Virtual Machine", true, "Hyper-V"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.vendor) + " " + c.product);
        RunConditions conditions;
        conditions.test = TestKind::Cpu;
        conditions.processor.hypervisorFlag = c.hypervisorFlag;
        conditions.processor.dmiVendor = c.vendor;
        conditions.processor.dmiProduct = c.product;
        const auto processor =
            nlohmann::json::parse(JsonText(ConditionsJson(conditions))).at("processor");
        EXPECT_EQ(processor.at("hypervisor_flag"), c.hypervisorFlag);
        EXPECT_EQ(processor.at("dmi_vendor"), c.vendor);
        EXPECT_EQ(processor.at("dmi_product"), c.product);
        EXPECT_EQ(processor.at("virtual_machine"), c.virtualMachine);
        EXPECT_EQ(processor.at("virtual_machine_name"), c.name);
        bool noted = false;
        for (const RunNote& note : NotesOf(conditions)) noted |= note.key == "virtual_machine";
        // Checked for both verdicts: a note on a physical machine is as wrong as a missing one on
        // a virtual machine.
        EXPECT_EQ(noted, c.virtualMachine);
    }
}

}  // namespace
