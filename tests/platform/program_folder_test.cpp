// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders/program_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

namespace {

// Checks which folder the program works in, where the shipped databases are looked for, and how a
// per-user folder is created and filled. The first half passes made-up facts to
// ChooseProgramFolder and ShippedDatabaseFolder and compares the answers. The second half builds
// an installed layout in a temporary folder, runs SettleProgramFolder on it, and inspects the
// files, modes and fault texts that result. Its tests share the fixture's facts_, which some of
// them change before settling.
struct ChoiceCase {
    const char* what;
    // The initialisers give, in order, the executable's folder, whether it is writable, whether
    // the program is installed, XDG_DATA_HOME and the home folder.
    platform::FolderFacts facts;
    const char* programFolder;
    const char* shippedFolder;
};

class ProgramFolderChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ProgramFolderChoice, WritableUninstalledFolderStaysElseThePerUserFolder) {
    EXPECT_EQ(platform::ChooseProgramFolder(GetParam().facts), GetParam().programFolder);
    EXPECT_EQ(platform::ShippedDatabaseFolder(GetParam().facts), GetParam().shippedFolder);
}

// The home folder plus .local/share/kelvo-benchmark, used when XDG_DATA_HOME is empty or relative.
constexpr const char* kAnnsFolder = "/home/ann/.local/share/kelvo-benchmark";
// Found from the executable's folder: /usr/bin leads to the share folder beside it. In the same
// way /home/ann/.local/bin leads to kAnnsFolder, so in that case the program and shipped folders
// coincide.
constexpr const char* kSystemData = "/usr/share/kelvo-benchmark";

// Being installed outweighs being writable, so root on /usr/bin still gets a folder under /root.
// Trailing slashes are dropped, so "/data/ann//" gives "/data/ann/kelvo-benchmark". With no
// absolute path in either XDG_DATA_HOME or the home folder, the executable's own folder is the
// last resort.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderChoice,
    testing::Values(
        ChoiceCase{"build tree",
                   {"/home/ann/b/bin", true, false, "", "/home/ann"},
                   "/home/ann/b/bin",
                   "/home/ann/b/bin"},
        ChoiceCase{
            "system install", {"/usr/bin", false, true, "", "/home/ann"}, kAnnsFolder, kSystemData},
        ChoiceCase{"root on a system install",
                   {"/usr/bin", true, true, "", "/root"},
                   "/root/.local/share/kelvo-benchmark",
                   kSystemData},
        ChoiceCase{"XDG_DATA_HOME set",
                   {"/usr/bin", false, true, "/data/ann//", "/home/ann"},
                   "/data/ann/kelvo-benchmark",
                   kSystemData},
        ChoiceCase{"relative XDG_DATA_HOME ignored",
                   {"/usr/bin", false, true, "data", "/home/ann"},
                   kAnnsFolder,
                   kSystemData},
        ChoiceCase{"unpacked where the user cannot write",
                   {"/opt/kelvo", false, false, "", "/home/ann"},
                   kAnnsFolder,
                   "/opt/kelvo"},
        ChoiceCase{"install in the user's own prefix",
                   {"/home/ann/.local/bin", true, true, "", "/home/ann"},
                   kAnnsFolder,
                   kAnnsFolder},
        ChoiceCase{"no home at all", {"/usr/bin", false, true, "", ""}, "/usr/bin", kSystemData},
        ChoiceCase{"relative home", {"/usr/bin", false, true, "", "ann"}, "/usr/bin", kSystemData}),
    [](const testing::TestParamInfo<ChoiceCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. "no home at all" becomes "no_home_at_all", so two descriptions
        // that differ only in punctuation would clash.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// An installed layout (prefix/bin, prefix/share/kelvo-benchmark) and an
// XDG_DATA_HOME whose last folder does not exist yet, all in a fresh folder.
class PerUserFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-install-XXXXXX");
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string and holds
        // the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/prefix/bin");
        std::filesystem::create_directories(shipped_());
        // Made with an explicit mode, because a test below expects this folder to keep 0755 when
        // the folders beneath it are created.
        ASSERT_EQ(mkdir((root_ + "/xdg").c_str(), 0755), 0);
        Put(shipped_() + "/CPUDatabase.kvr", "Shipped CPU\r\n");
        Put(shipped_() + "/FPUDatabase.kvr", "Shipped FPU\r\n");
        Put(shipped_() + "/HDDDatabase.kvr", "Shipped HDD\r\n");
        // A decoy: it must not be copied along with the databases.
        Put(shipped_() + "/notes.txt", "not a database\n");
        // The executable's folder is marked unwritable and installed, which forces the per-user
        // folder. The home folder does not exist, so a result that relied on it instead of
        // XDG_DATA_HOME would not match user_().
        facts_ = {root_ + "/prefix/bin", false, true, root_ + "/xdg/data", "/nonexistent"};
    }

    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string shipped_() const { return root_ + "/prefix/share/kelvo-benchmark"; }
    std::string user_() const { return root_ + "/xdg/data/kelvo-benchmark"; }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // lstat looks at the name itself and not at what a link points to. The mask 07777 keeps the
    // set-ID and sticky bits, so a stray one fails the comparison as well.
    static mode_t ModeOf(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }

    std::string root_;
    platform::FolderFacts facts_;
};

TEST_F(PerUserFolder, IsCreatedPrivateAndSeededWithTheShippedDatabases) {
    ASSERT_EQ(platform::SettleProgramFolder(facts_).folder, user_());

    EXPECT_EQ(ModeOf(user_()), 0700u);
    // A parent folder created on the way is private too, not just the last one.
    EXPECT_EQ(ModeOf(root_ + "/xdg/data"), 0700u);
    EXPECT_EQ(ModeOf(root_ + "/xdg"), 0755u) << "an existing folder keeps its mode";
    for (const char* name : {"CPUDatabase.kvr", "FPUDatabase.kvr", "HDDDatabase.kvr"}) {
        EXPECT_EQ(Contents(user_() + "/" + name), Contents(shipped_() + "/" + name)) << name;
        EXPECT_EQ(ModeOf(user_() + "/" + name), 0600u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(user_() + "/notes.txt"));
}

TEST_F(PerUserFolder, LaterStartsAddOnlyMissingCopiesAndNeverWriteThroughALink) {
    ASSERT_EQ(platform::SettleProgramFolder(facts_).folder, user_());
    // Stands for results added since the first start; copying the shipped file again would lose
    // the second line.
    Put(user_() + "/CPUDatabase.kvr", "Shipped CPU\r\nThis machine's own line\r\n");
    ASSERT_EQ(unlink((user_() + "/HDDDatabase.kvr").c_str()), 0);
    ASSERT_EQ(unlink((user_() + "/FPUDatabase.kvr").c_str()), 0);
    const std::string victim = root_ + "/victim";
    Put(victim, "someone else's file\n");
    // The link takes the place of a deleted database and points at a file outside the folder. A
    // copy that followed it would overwrite the victim, so the link has to count as a name already
    // taken.
    ASSERT_EQ(symlink(victim.c_str(), (user_() + "/FPUDatabase.kvr").c_str()), 0);

    // The second call plays the part of a later start: only HDDDatabase.kvr is absent by now.
    ASSERT_EQ(platform::SettleProgramFolder(facts_).folder, user_());

    EXPECT_EQ(Contents(user_() + "/CPUDatabase.kvr"), "Shipped CPU\r\nThis machine's own line\r\n");
    EXPECT_EQ(Contents(user_() + "/HDDDatabase.kvr"), "Shipped HDD\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(user_() + "/FPUDatabase.kvr"));
    EXPECT_EQ(Contents(victim), "someone else's file\n");
    EXPECT_EQ(Contents(shipped_() + "/CPUDatabase.kvr"), "Shipped CPU\r\n");
    EXPECT_EQ(Contents(shipped_() + "/FPUDatabase.kvr"), "Shipped FPU\r\n");
}

// A named pipe among the shipped databases never holds up the start: it is
// passed over and every other database is copied.
TEST_F(PerUserFolder, APipeInTheShippedFolderIsPassedOverWithoutWaiting) {
    const std::string pipe = shipped_() + "/2DCardDatabase.kvr";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // Runs on another thread because opening a pipe for reading normally blocks until a writer
    // appears, and the test must be able to give up after ten seconds.
    std::future<platform::SettledFolder> settled =
        std::async(std::launch::async, [this] { return platform::SettleProgramFolder(facts_); });
    if (settled.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // The future's destructor waits for the task, so returning while the task is stuck would
        // hang the test. Opening the pipe for both reading and writing supplies the missing writer
        // without blocking here.
        close(open(pipe.c_str(), O_RDWR | O_NONBLOCK));  // lets a waiting open go
        FAIL() << "the start waited on the pipe";
    }
    EXPECT_EQ(settled.get().folder, user_());
    EXPECT_FALSE(std::filesystem::exists(user_() + "/2DCardDatabase.kvr"));
    EXPECT_EQ(Contents(user_() + "/CPUDatabase.kvr"), "Shipped CPU\r\n");
    EXPECT_EQ(Contents(user_() + "/HDDDatabase.kvr"), "Shipped HDD\r\n");
}

// What keeps the per-user folder from serving is named with the folder, so that
// the front ends can say so instead of working on a folder that is not there.
TEST_F(PerUserFolder, ThatCannotBeMadeOrUsedIsNamedWithItsFault) {
    // A plain file used as a parent folder makes creation fail with "Not a directory".
    Put(root_ + "/a-file", "x");
    const std::string fileFolder = root_ + "/a-file/kelvo-benchmark";
    const struct {
        const char* what;
        std::string xdgDataHome;
        std::string folder;
        std::string fault;  // empty: it serves
    } cases[] = {
        {"made as asked", root_ + "/xdg/data", user_(), ""},
        {"XDG_DATA_HOME is a file", root_ + "/a-file", fileFolder,
         "the data folder " + fileFolder + " cannot be created: Not a directory"},
        {"a file has the folder's name", root_ + "/xdg", root_ + "/xdg/kelvo-benchmark",
         "the data folder " + root_ + "/xdg/kelvo-benchmark is not a folder"},
    };
    // Takes the folder's own name under xdg. The first case is not disturbed, as it works one
    // level down in xdg/data.
    Put(root_ + "/xdg/kelvo-benchmark", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facts_.xdgDataHome = c.xdgDataHome;
        const platform::SettledFolder settled = platform::SettleProgramFolder(facts_);
        EXPECT_EQ(settled.folder, c.folder);
        // A folder that serves gives an empty text, so one comparison covers both success and
        // failure.
        EXPECT_EQ(platform::DataFolderFaultText(settled.folder, settled.fault), c.fault);
    }
}

TEST_F(PerUserFolder, AWritableBuildTreeIsLeftAsItIs) {
    // Both facts are changed because the executable's folder is kept only when it is writable and
    // not installed.
    facts_.executableFolderWritable = true;
    facts_.installed = false;
    EXPECT_EQ(platform::SettleProgramFolder(facts_).folder, facts_.executableFolder);
    // The choice alone is not enough: no per-user folder may be left behind either.
    EXPECT_FALSE(std::filesystem::exists(root_ + "/xdg/data"));
}

}  // namespace
