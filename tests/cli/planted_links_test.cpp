// SPDX-License-Identifier: GPL-3.0-or-later
// Links that another user planted in a shared folder, where root's kelvo-cli
// and window program read and write: each is refused with its path and why,
// and the root-only file it leads to stays byte for byte as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cli_process.h"
#include "file_bytes.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/score_files.h"
#include "support/other_user.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDataFolderLink[] =
    "Is a symbolic link in the data folder, where links are never followed";
constexpr char kOthersLink[] = "Is a symbolic link owned by another user, not followed";

struct Outcome {
    int exitStatus;
    std::string message;
};

Outcome Cli(const std::vector<std::string>& arguments) {
    const CliOutcome outcome = RunCliProcess(arguments);
    return {outcome.exitStatus, outcome.err};
}

// What the window program does, run in this process with the shared folder
// as its data folder: an error text is the box it shows.
Outcome Window(const std::string& lab, const std::function<std::string()>& work) {
    platform::SetProgramFolder(lab);
    const std::string error = work();
    platform::SetProgramFolder("");
    return {error.empty() ? 0 : 1, error};
}

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

struct Case {
    const char* name;
    const char* link;  // planted in the shared folder by the other user
    std::function<Outcome(const std::string& lab)> run;
    std::string expected;  // "LAB" stands for the shared folder
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"import appends to a database", "FPUDatabase.kvr",
     [](const std::string& lab) {
         return Cli({"import", "--data-dir", lab, lab + "/../record.kvr"});
     },
     "the FPU database LAB/FPUDatabase.kvr: " + std::string(kDataFolderLink)},
    {"Save to program's database", "CPUDatabase.kvr",
     [](const std::string& lab) {
         return Window(lab, [] { return AppendDatabaseRecord(Cpu(), "[ d ]", 7, {1, 2}); });
     },
     kDataFolderLink},
    {"--save replaces a results file", "m.kvr",
     [](const std::string& lab) {
         return Cli({"cpu", "--seconds", "0", "--save", lab + "/m.kvr"});
     },
     "cannot write the results file LAB/m.kvr: " + std::string(kOthersLink)},
    {"--openmetrics replaces a metrics file", "m.prom",
     [](const std::string& lab) {
         return Cli({"cpu", "--seconds", "0", "--openmetrics", lab + "/m.prom"});
     },
     "cannot write the metrics file LAB/m.prom: " + std::string(kOthersLink)},
    {"--plot replaces a picture", "m.svg",
     [](const std::string& lab) {
         return Cli({"cpu", "--scaling", "--seconds", "0", "--plot", lab + "/m.svg"});
     },
     "cannot write the picture LAB/m.svg: " + std::string(kOthersLink)},
    {"a run's current score", "ThisCPU.tmp",
     [](const std::string& lab) {
         return Window(lab, [] { return WriteCurrentScore(Cpu(), 7, "[ d ]", {1, 2}); });
     },
     kDataFolderLink},
    {"a database is listed", "HDDDatabase.kvr",
     [](const std::string& lab) {
         return Cli({"database", "hdd", "--data-dir", lab});
     },
     "the Hard Disk database LAB/HDDDatabase.kvr: " + std::string(kDataFolderLink)},
    {"import reads its source", "evil.kvr",
     [](const std::string& lab) {
         return Cli({"import", "--data-dir", lab, lab + "/evil.kvr"});
     },
     "LAB/evil.kvr: cannot be opened as a regular file: " + std::string(kOthersLink)},
};

// A shared folder that the other user owns and root uses, beside a file
// only root may read: a results file, so that every reader would take it.
class PlantedLinkTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const std::string cannot = CannotSwitchUsers();
        if (!cannot.empty()) GTEST_SKIP() << cannot;
        fs::create_directories(KELVO_CLI_TEST_ROOT);
        std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/links-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
        lab_ = root_ + "/lab";
        fs::create_directory(lab_);
        for (const Category& category : Categories())
            fs::copy_file(CliProgramFolder() + "/" + category.databaseFile,
                          lab_ + "/" + category.databaseFile);
        WriteResultsFile(root_ + "/record.kvr", CategoryOf(TestKind::Fpu), 2000, "[ F ]",
                         {2000, 2000});
        ASSERT_EQ(chown(lab_.c_str(), kOtherUser, kOtherGroup), 0);
        victim_ = root_ + "/victim.kvr";
        WriteResultsFile(victim_, Cpu(), 3333, "[ Root's own CPU ]", {4000, 2000});
        ASSERT_EQ(chmod(victim_.c_str(), 0600), 0);
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_);
    }

    // The other user puts a link at `name` in the shared folder, in the
    // place of whatever was there.
    bool Plant(const std::string& name) const {
        const std::string link = lab_ + "/" + name;
        return AsOtherUser([&] {
                   unlink(link.c_str());
                   return symlink(victim_.c_str(), link.c_str()) == 0 ? 0 : 1;
               }) == 0;
    }

    std::string root_, lab_, victim_;
};

TEST_P(PlantedLinkTest, IsRefusedWithItsPathAndWhatItLeadsToStaysAsItWas) {
    const Case& c = GetParam();
    const std::string link = lab_ + "/" + c.link;
    ASSERT_TRUE(Plant(c.link));
    struct stat planted {};
    ASSERT_EQ(lstat(link.c_str(), &planted), 0);
    ASSERT_EQ(planted.st_uid, kOtherUser);
    const std::string before = ReadFile(victim_);

    const Outcome outcome = c.run(lab_);

    EXPECT_NE(outcome.exitStatus, 0);
    std::string expected = c.expected;
    if (expected.find("LAB") != std::string::npos) expected.replace(expected.find("LAB"), 3, lab_);
    EXPECT_NE(outcome.message.find(expected), std::string::npos) << outcome.message;
    EXPECT_EQ(ReadFile(victim_), before) << "byte for byte";
    EXPECT_EQ(fs::read_symlink(link), victim_) << "the link is left alone";
    EXPECT_EQ(fs::status(victim_).permissions(), fs::perms(0600));
}

INSTANTIATE_TEST_SUITE_P(OtherUsersLinks, PlantedLinkTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
