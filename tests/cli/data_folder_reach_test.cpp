// SPDX-License-Identifier: GPL-3.0-or-later
// The way to the data folder and to the files named on the command line, as
// another local user may have laid it: a link of theirs, a folder they can
// write on the way, a hard link to root's file, an entry they swap while root
// walks. Root's kelvo-cli refuses each, naming what it refused, and root's
// own files stay byte for byte as they were.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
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

const Category& Fpu() { return CategoryOf(TestKind::Fpu); }

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), by);
    return text;
}

// ROOT holds root's private folder with its databases (0700), a folder that
// everyone may write as /tmp (sticky), a record to import and a file only
// root may read.
class DataFolderReach : public testing::Test {
protected:
    void SetUp() override {
        const std::string cannot = CannotSwitchUsers();
        if (!cannot.empty()) GTEST_SKIP() << cannot;
        fs::create_directories(KELVO_CLI_TEST_ROOT);
        std::string pattern = std::string(KELVO_CLI_TEST_ROOT) + "/reach-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
        private_ = Databases("private", 0700);
        shared_ = root_ + "/shared";
        fs::create_directory(shared_);
        ASSERT_EQ(chmod(shared_.c_str(), 01777), 0);
        record_ = root_ + "/record.kvr";
        ASSERT_EQ(WriteResultsFile(record_, Fpu(), 2000, "[ F ]", {2000, 2000}), "");
        victim_ = root_ + "/victim.kvr";
        ASSERT_EQ(WriteResultsFile(victim_, CategoryOf(TestKind::Cpu), 3333, "[ Root's own ]",
                                   {4000, 2000}),
                  "");
        ASSERT_EQ(chmod(victim_.c_str(), 0600), 0);
        before_ = ReadFile(private_ + "/" + Fpu().databaseFile);
    }
    void TearDown() override {
        platform::SetProgramFolder("");
        if (!root_.empty()) fs::remove_all(root_);
    }

    // A folder under ROOT with copies of the shipped databases.
    std::string Databases(const std::string& name, mode_t mode) const {
        std::string folder = root_ + "/" + name;
        fs::create_directories(folder);
        chmod(folder.c_str(), mode);
        for (const Category& category : Categories())
            fs::copy_file(CliProgramFolder() + "/" + category.databaseFile,
                          folder + "/" + category.databaseFile,
                          fs::copy_options::overwrite_existing);
        return folder;
    }

    bool OtherUserLinks(const std::string& target, const std::string& link) const {
        return AsOtherUser([&] { return symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }) == 0;
    }

    std::string Shown(const std::string& text) const {
        return Replaced(Replaced(text, "SHARED", shared_), "ROOT", root_);
    }

    void ExpectPrivateUntouched() const {
        EXPECT_TRUE(ReadFile(private_ + "/" + Fpu().databaseFile) == before_) << "byte for byte";
        EXPECT_FALSE(fs::exists(private_ + "/" + Fpu().databaseFile + ".lock"));
    }

    std::string root_, private_, shared_, record_, victim_, before_;
};

// The data folder named, as the other user laid the way to it.
TEST_F(DataFolderReach, AWayThatAnotherUserControlsIsRefusedNamingWhatStandsInIt) {
    const struct {
        const char* what;
        std::function<bool()> lay;
        std::string dataFolder;
        std::string refusal;  // empty: the import goes through
    } cases[] = {
        {"their link to root's private folder",
         [&] { return OtherUserLinks(private_, shared_ + "/kelvo-lab"); }, "SHARED/kelvo-lab",
         "the data folder SHARED/kelvo-lab cannot be reached safely: Is a symbolic link owned by "
         "another user, not followed (--data-dir)"},
        {"their link on the way", [&] { return OtherUserLinks(root_, shared_ + "/up"); },
         "SHARED/up/private", "the symbolic link SHARED/up is owned by another user, not followed"},
        {"a group-writable folder on the way",
         [&] {
             Databases("srv/kelvo", 0755);
             return chown((root_ + "/srv").c_str(), 0, kOtherGroup) == 0 &&
                    chmod((root_ + "/srv").c_str(), 0775) == 0;
         },
         "ROOT/srv/kelvo",
         "the folder ROOT/srv on the way can be written by another user and is not sticky"},
        {"a folder of theirs on the way",
         [&] {
             Databases("theirs/kelvo", 0755);
             return chown((root_ + "/theirs").c_str(), kOtherUser, kOtherGroup) == 0;
         },
         "ROOT/theirs/kelvo", "the folder ROOT/theirs on the way can be written by another user"},
        {"a group-writable data folder under root's folders",
         [&] { return !Databases("lab", 02775).empty(); }, "ROOT/lab", ""},
        {"root's own link in the sticky folder",
         [&] {
             const std::string lab = Databases("lab2", 0755);
             return symlink(lab.c_str(), (shared_ + "/root-lab").c_str()) == 0;
         },
         "SHARED/root-lab", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.lay());
        const CliOutcome outcome =
            RunCliProcess({"import", "--data-dir", Shown(c.dataFolder), record_});
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
            EXPECT_NE(outcome.out.find("added to the FPU database"), std::string::npos)
                << outcome.out;
        } else {
            EXPECT_NE(outcome.exitStatus, 0);
            EXPECT_NE(outcome.err.find(Shown(c.refusal)), std::string::npos) << outcome.err;
        }
        ExpectPrivateUntouched();
    }
}

// Where each user has a group of their own (umask 002), their folders are
// group-writable and still nobody else's.
TEST_F(DataFolderReach, AFolderOnTheWayWritableByTheUsersOwnGroupAloneServes) {
    const struct group* own = getgrgid(getegid());
    if (own == nullptr || std::string(own->gr_name) != "root" || own->gr_mem[0] != nullptr)
        GTEST_SKIP() << "root's group here is not root's alone";
    Databases("own/kelvo", 0755);
    ASSERT_EQ(chmod((root_ + "/own").c_str(), 0775), 0);
    const CliOutcome outcome =
        RunCliProcess({"database", "fpu", "--data-dir", root_ + "/own/kelvo"});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
}

// A hard link that someone made to root's file (the other user can where
// fs.protected_hardlinks is 0; root makes it here, whatever that says).
TEST_F(DataFolderReach, AFileWithAnotherLinkIsNeitherAppendedToNorReplaced) {
    const std::string lab = Databases("lab", 0755);
    ASSERT_EQ(chown(lab.c_str(), kOtherUser, kOtherGroup), 0);
    const std::string rootsDatabase = root_ + "/roots-database.kvr";
    fs::copy_file(private_ + "/" + Fpu().databaseFile, rootsDatabase);
    ASSERT_EQ(chmod(rootsDatabase.c_str(), 0600), 0);
    const struct {
        const char* what;
        const char* name;
        std::string victim;
        std::function<std::string()> write;
    } cases[] = {
        {"import appends to a database", "FPUDatabase.kvr", rootsDatabase,
         [&] {
             return RunCliProcess({"import", "--data-dir", lab, record_}).err;
         }},
        {"a run's current score", "ThisFPU.tmp", victim_,
         [&] {
             platform::SetProgramFolder(lab);
             return WriteCurrentScore(Fpu(), 7, "[ d ]", {1, 2});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = lab + "/" + c.name;
        fs::remove(name);
        ASSERT_EQ(link(c.victim.c_str(), name.c_str()), 0);
        const std::string before = ReadFile(c.victim);
        const std::string error = c.write();
        EXPECT_NE(error.find("Has more than one link, so it is not written"), std::string::npos)
            << error;
        EXPECT_EQ(ReadFile(c.victim), before);
        EXPECT_EQ(fs::hard_link_count(c.victim), 2u);
    }
}

// Once chosen, the data folder is the one reached then: a link put in place
// of it, or of a folder on the way, later leads nowhere.
TEST_F(DataFolderReach, TheDataFolderIsHeldFromWhenItWasChosen) {
    const std::string lab = Databases("lab", 0755);
    platform::SetProgramFolder(lab);
    fs::rename(lab, root_ + "/lab.moved");
    ASSERT_EQ(symlink(private_.c_str(), lab.c_str()), 0);
    EXPECT_EQ(AppendDatabaseRecord(Fpu(), "[ held ]", 7, {1, 2}), "");
    ExpectPrivateUntouched();
    EXPECT_NE(ReadFile(root_ + "/lab.moved/" + Fpu().databaseFile).find("[ held ]"),
              std::string::npos);
}

// The other user swaps two entries of a folder of theirs, over and over,
// while root walks through it: whatever moment root looks, their link is
// never followed.
class SwappedWhileChecked : public DataFolderReach {
protected:
    void StartSwapping(const std::string& a, const std::string& b) {
        swaps_ = static_cast<std::atomic<long>*>(mmap(nullptr, sizeof(std::atomic<long>),
                                                      PROT_READ | PROT_WRITE,
                                                      MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(swaps_, MAP_FAILED);
        new (swaps_) std::atomic<long>(0);
        swapper_ = fork();
        ASSERT_GE(swapper_, 0);
        if (swapper_ == 0) {
            if (!BecomeOtherUser()) _exit(1);
            for (;;)
                if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
                    ++*swaps_;
        }
    }
    void TearDown() override {
        if (swapper_ > 0) {
            kill(swapper_, SIGKILL);
            waitpid(swapper_, nullptr, 0);
        }
        if (swaps_ != nullptr) munmap(swaps_, sizeof(std::atomic<long>));
        DataFolderReach::TearDown();
    }
    long Swaps() const { return swaps_->load(); }

    static constexpr int kRounds = 3000;
    pid_t swapper_ = -1;
    std::atomic<long>* swaps_ = nullptr;
};

// A file named on the command line: root's own link there is followed, the
// other user's never, though both have the same name by turns.
TEST_F(SwappedWhileChecked, AUserNamedLinkIsFollowedOnlyWhenItIsRootsOwn) {
    const std::string theirs = root_ + "/theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
    const std::string mine = root_ + "/mine.kvr";
    ASSERT_EQ(WriteResultsFile(mine, Fpu(), 1, "[ mine ]", {1, 1}), "");
    ASSERT_EQ(symlink(mine.c_str(), (theirs + "/out.kvr").c_str()), 0);
    ASSERT_TRUE(OtherUserLinks(victim_, theirs + "/spare"));
    const std::string before = ReadFile(victim_);
    StartSwapping(theirs + "/out.kvr", theirs + "/spare");
    for (int round = 0; round < kRounds; ++round) {
        WriteResultsFile(theirs + "/out.kvr", Fpu(), 2, "[ written ]", {2, 2});
        const ResultsFileAnswer read = ReadResultsFile(theirs + "/out.kvr", Fpu().name);
        ASSERT_EQ(read.description.find("Root's own"), std::string::npos) << "round " << round;
    }
    EXPECT_GT(Swaps(), 0);
    EXPECT_EQ(ReadFile(victim_), before) << "byte for byte";
    EXPECT_EQ(fs::status(victim_).permissions(), fs::perms(0600));
}

// The data folder named through a folder of theirs, where root's folder and
// their link to root's private one take turns.
TEST_F(SwappedWhileChecked, ADataFolderIsNeverReachedThroughTheirLink) {
    const std::string theirs = root_ + "/theirs";
    Databases("theirs/lab", 0755);
    ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_TRUE(OtherUserLinks(private_, theirs + "/spare"));
    StartSwapping(theirs + "/lab", theirs + "/spare");
    for (int round = 0; round < kRounds; ++round) {
        platform::SetProgramFolder(theirs + "/lab");
        AppendDatabaseRecord(Fpu(), "[ swapped ]", 7, {1, 2});
    }
    EXPECT_GT(Swaps(), 0);
    ExpectPrivateUntouched();
}

// Standard input named as a file: what it is, is said.
TEST_F(DataFolderReach, StandardInputOnAPipeOrANamedPipeIsNamedForWhatItIs) {
    const std::string lab = Databases("lab", 0755);
    const std::string fifo = root_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string errors = root_ + "/errors";
    const struct {
        const char* what;
        std::string input;  // a shell's redirection of kelvo-cli's standard input
        std::string source;
        std::string reason;
    } cases[] = {
        {"a pipe", "printf x |", "/dev/stdin", "Is a pipe, not a regular file"},
        {"a named pipe", "exec 3<>" + fifo + "; ", "/dev/stdin <&3",
         "Is a symbolic link to a named pipe, not to a regular file"},
        {"a named pipe by its name", "", fifo, "Is a named pipe, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string command = c.input + " '" + KELVO_CLI_BINARY + "' import --data-dir '" +
                                    lab + "' " + c.source + " 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        EXPECT_NE(status, 0);
        EXPECT_NE(ReadFile(errors).find(c.reason), std::string::npos) << ReadFile(errors);
    }
}

}  // namespace
