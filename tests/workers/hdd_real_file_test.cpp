#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/counting_uncached_files.h"
#include "tests/workers/hdd_run_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The real disk, watched: while the test holds its file, every other opener
// must be refused.
class WatchedDisk : public platform::CountingUncachedFiles {
public:
    explicit WatchedDisk(std::string path) : path_(std::move(path)) {}

    std::size_t Write(platform::FileHandle file, const void* data, std::size_t size) override {
        if (written == 0) {
            struct stat status {};
            if (stat(path_.c_str(), &status) == 0) mode = status.st_mode & 07777;
            othersRefused = SecondOpenersRefused();
        }
        const std::size_t moved = CountingUncachedFiles::Write(file, data, size);
        if (written >= 8 * size) g_phaseFlag = 1;
        return moved;
    }
    std::size_t Read(platform::FileHandle file, void* data, std::size_t size) override {
        if (read == 0) othersRefused = othersRefused && SecondOpenersRefused();
        return CountingUncachedFiles::Read(file, data, size);
    }

    unsigned mode = 0;
    bool othersRefused = false;

private:
    bool SecondOpenersRefused() {
        const platform::FileHandle writer = real_.CreateForWrite(path_);
        const platform::FileHandle reader = real_.OpenForRead(path_);
        for (platform::FileHandle f : {writer, reader})
            if (f != platform::kNoFile) real_.Close(f);
        return writer == platform::kNoFile && reader == platform::kNoFile;
    }

    platform::UncachedFiles& real_ = platform::SystemUncachedFiles();
    std::string path_;
};

// A fresh directory beside the test program: the build tree sits on a disk
// file system, where /tmp may be a memory one.
class HddRealFile : public HddRunFixture {
protected:
    void SetUp() override {
        HddRunFixture::SetUp();
        char self[PATH_MAX] = {};
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        std::string pattern = (fs::path(self).parent_path() / "hdd_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        testFile = dir / "testfile.tmp";
        const int probe = open((dir / "probe").c_str(), O_WRONLY | O_CREAT | O_DIRECT, 0600);
        if (probe < 0) GTEST_SKIP() << dir << " refuses uncached files";
        close(probe);
        fs::remove(dir / "probe");
    }
    void TearDown() override {
        std::error_code ignored;
        SetImmutable(false);
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
        HddRunFixture::TearDown();
    }

    bool SetImmutable(bool on) {
        const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    fs::path dir, testFile;
};

// Run on a fresh directory and on one that holds an old test file.
class HddRealFileRoundTrip : public HddRealFile, public ::testing::WithParamInterface<bool> {};

TEST_P(HddRealFileRoundTrip, HoldsItsFileAloneReadsItBackAndDeletesIt) {
    const bool oldFileThere = GetParam();
    if (oldFileThere) WriteFile(testFile, std::string(1 << 20, 'x'));
    WatchedDisk disk(testFile);
    Run(disk, dir.string());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(g_hddFailed, 0);
    if (!oldFileThere) {
        EXPECT_EQ(disk.mode, 0600u);
    }
    EXPECT_TRUE(disk.othersRefused);
    EXPECT_GT(disk.written, 0u);
    EXPECT_EQ(disk.read, disk.written);  // an old file is emptied first
    EXPECT_FALSE(fs::exists(fs::symlink_status(testFile)));
    EXPECT_TRUE(done->IsSet());
}
INSTANTIATE_TEST_SUITE_P(OldFile, HddRealFileRoundTrip, ::testing::Bool());

TEST_F(HddRealFile, PlantedSymbolicLinkIsRefusedAndItsTargetLeftAlone) {
    const fs::path target = dir / "precious.txt";
    WriteFile(target, "keep me");
    fs::create_symlink(target, testFile);
    Run(platform::SystemUncachedFiles(), dir.string());
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!"});
    EXPECT_EQ(g_hddFailed, 1);
    EXPECT_EQ(Contents(target), "keep me");
    EXPECT_TRUE(fs::is_symlink(testFile));
    EXPECT_TRUE(done->IsSet());
}

TEST_F(HddRealFile, FileHeldByAnotherOpenerIsNeitherEmptiedNorDeleted) {
    WriteFile(testFile, "in use");
    const int holder = open(testFile.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    Run(platform::SystemUncachedFiles(), dir.string());
    close(holder);
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!"});
    EXPECT_EQ(g_hddFailed, 1);
    EXPECT_EQ(Contents(testFile), "in use");
}

TEST_F(HddRealFile, UnwritableDirectoryCannotHoldTheTestFile) {
    // Root passes permission bits, but not an immutable directory.
    if (geteuid() != 0)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    else if (!SetImmutable(true))
        GTEST_SKIP() << "running as root and " << dir << " cannot be made immutable";
    Run(platform::SystemUncachedFiles(), dir.string());
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!"});
    EXPECT_EQ(g_hddFailed, 1);
    EXPECT_FALSE(fs::exists(testFile));
    EXPECT_TRUE(done->IsSet());
}

}  // namespace
