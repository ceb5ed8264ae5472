// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing and appending to files: all or nothing, and appenders in
// separate processes that never cut each other's records.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "file_bytes.h"
#include "platform/files/append_file.h"
#include "platform/files/replace_file.h"

namespace {

namespace fs = std::filesystem;

constexpr platform::LinkRule kUserNamed = platform::LinkRule::OwnOnly;

// Checks replacing and appending on real files, in a temporary folder that is made for each test
// and removed after it. Writes are made to fail in child processes with a limited file size, so
// the test process itself stays unlimited. A child reports only through its exit status, and the
// parent then reads what is left on disk. Both functions under test answer an empty string on
// success.
class FileWritingTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvo-writing-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // folder_ can be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    // Counting the entries shows whether a temporary file was left beside the target.
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    std::string folder_;
};

// Starts `work` in a child process whose files may grow to `limit` bytes at
// most: a write past it fails with EFBIG, as one on a full disk does with
// ENOSPC. The child's exit status is what `work` answers.
template <typename Work>
pid_t StartLimited(rlim_t limit, Work work) {
    const pid_t child = fork();
    if (child == 0) {
        // Without this, a write past the limit would end the child by signal instead of failing
        // with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        // _exit skips the exit handlers and the flushing of buffers, which the child has inherited
        // from the test process.
        _exit(work());
    }
    return child;
}

// Waits for the child and answers -1 if a signal ended it, so a crash cannot pass for the 0 that
// the tests expect.
int ExitStatusOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileWritingTest, AReplacementThatCannotBeWrittenWholeLeavesTheOldFileAsItWas) {
    const std::string path = PathOf("saved.kvr");
    const std::string old = "the old results\r\n";
    WriteFile(path, old);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const std::string larger(4096, 'n');

    const pid_t replacer =
        StartLimited(1024, [&] { return platform::ReplaceFile(path, larger, kUserNamed).empty(); });
    EXPECT_EQ(ExitStatusOf(replacer), 0) << "the replacement cannot have gone through";
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(Entries(), 1u) << "the new file is removed";

    EXPECT_EQ(platform::ReplaceFile(path, larger, kUserNamed), "");
    EXPECT_EQ(ReadFile(path), larger);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640)) << "the mode is kept";
    EXPECT_EQ(Entries(), 1u);
}

// Root replacing another user's file gives the new one that owner, so it must
// not carry the old file's set-user-ID or set-group-ID bit along: that would be
// root's bytes running as that user, or root's choice of them.
TEST_F(FileWritingTest, AReplacementKeepsTheOwnerButNeverASetIdBit) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    const std::string path = PathOf("saved.kvr");
    WriteFile(path, "old");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 06755), 0);
    for (const platform::LinkRule rule : {kUserNamed, platform::LinkRule::Never}) {
        EXPECT_EQ(platform::ReplaceFile(path, "new", rule), "");
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0755u);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
        ASSERT_EQ(chmod(path.c_str(), 06755), 0);
    }
}

TEST_F(FileWritingTest, AReplacementLeavesAnotherNameOfTheOldFileAlone) {
    const std::string elsewhere = PathOf("elsewhere");
    WriteFile(elsewhere, "someone else's data");
    ASSERT_EQ(link(elsewhere.c_str(), PathOf("saved.kvr").c_str()), 0);
    EXPECT_EQ(platform::ReplaceFile(PathOf("saved.kvr"), "new", kUserNamed), "");
    EXPECT_EQ(ReadFile(PathOf("saved.kvr")), "new");
    EXPECT_EQ(ReadFile(elsewhere), "someone else's data");
}

TEST_F(FileWritingTest, AnAppendAddsTheLineBreakOnlyWhereTheFileLacksOne) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {nullptr, "\r\nrecord"},  // created: an empty first line, then the record
        {"", "\r\nrecord"},
        {"header\r\nold", "header\r\nold\r\nrecord"},
        {"header\r\nold\r\n", "header\r\nold\r\nrecord"},
        {"header\nold\n", "header\nold\nrecord"},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("database.kvr");
        fs::remove(path);
        if (c.before) WriteFile(path, c.before);
        EXPECT_EQ(platform::AppendToFile(path, "\r\n", "record", kUserNamed), "");
        EXPECT_EQ(ReadFile(path), c.after) << (c.before ? c.before : "(no file)");
    }
}

TEST_F(FileWritingTest, AFailedAppendIsCutBackWithoutCuttingAnotherProcessRecords) {
    const std::string path = PathOf("database.kvr");
    const std::string header = "header";
    const std::string good = "good record";
    const std::string tooLong(2048, 'x');
    WriteFile(path, header);
    // One process whose long records cannot fit, beside one whose short
    // records always can: every short record must survive the cuts.
    constexpr int kRounds = 20;
    const pid_t shortRecords = StartLimited(RLIM_INFINITY, [&] {
        int failed = 0;
        for (int i = 0; i < kRounds; ++i)
            failed += !platform::AppendToFile(path, "\n", good, kUserNamed).empty();
        return failed;
    });
    const pid_t longRecords = StartLimited(1024 + header.size(), [&] {
        int written = 0;
        for (int i = 0; i < kRounds; ++i)
            written += platform::AppendToFile(path, "\n", tooLong, kUserNamed).empty();
        return written;
    });
    EXPECT_EQ(ExitStatusOf(shortRecords), 0) << "short records that failed";
    EXPECT_EQ(ExitStatusOf(longRecords), 0) << "long records that were written";

    std::string expected = header;
    for (int i = 0; i < kRounds; ++i) expected += "\n" + good;
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(FileWritingTest, AnAppendWaitsForAnotherHoldersLock) {
    const std::string path = PathOf("database.kvr");
    WriteFile(path, "header");
    const int holder = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    std::thread append(
        [&] { EXPECT_EQ(platform::AppendToFile(path, "\n", "record", kUserNamed), ""); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(path), "header") << "nothing is written while another holds the lock";
    close(holder);
    append.join();
    EXPECT_EQ(ReadFile(path), "header\nrecord");
}

}  // namespace
