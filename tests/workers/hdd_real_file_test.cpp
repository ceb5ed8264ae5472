// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <system_error>

#include "platform/files/counting_uncached_files.h"
#include "platform/text/error_text.h"
#include "tests/workers/hdd_run_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, the same
// as an empty file, so callers that must tell the two apart need another sign, such as the exists
// field of Snapshot.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the file or replaces what it held. The temporary stream closes at the end of the
// statement, so the bytes are in place before the caller goes on.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The real disk, watched: from the first write to the last read, across the
// turn between the phases, every other opener must be refused, and every
// transfer must bypass the cache.
class WatchedDisk : public platform::CountingUncachedFiles {
public:
    explicit WatchedDisk(std::string path) : path_(std::move(path)) {}

    // Before the first block moves, notes the file's permission bits and takes the first look.
    // Once the running total reaches eight blocks of the current size, it raises the phase flag,
    // which turns the run from writing to reading: with 65536-byte blocks that is at 524288 bytes.
    std::size_t Write(platform::FileHandle file, const void* data, std::size_t size,
                      int& error) override {
        if (written == 0) {
            struct stat status {};
            if (stat(path_.c_str(), &status) == 0) mode = status.st_mode & 07777;
            Watch(file);
        }
        const std::size_t moved = CountingUncachedFiles::Write(file, data, size, error);
        if (written >= 8 * size) g_phaseFlag = 1;
        return moved;
    }
    // The look comes before the rewind, at the turn between the phases, where an implementation
    // that closed and reopened its file would let another opener in.
    bool Rewind(platform::FileHandle file, int& error) override {
        Watch(file);
        return CountingUncachedFiles::Rewind(file, error);
    }
    // Only the read that finds nothing read so far takes a look; later ones, the empty one at the
    // end included, pass straight through.
    std::size_t Read(platform::FileHandle file, void* data, std::size_t size) override {
        if (read == 0) Watch(file);
        return CountingUncachedFiles::Read(file, data, size);
    }

    unsigned mode = 0;
    // Counts the calls of Watch, so that a test can tell that the two flags below were really put
    // to the proof and do not just hold their starting values.
    int looks = 0;
    bool othersRefused = true;
    bool uncached = true;

private:
    // Tries to get at the file in two ways while the worker holds it: creating it again through
    // the real disk, and opening it for reading to ask for a shared lock. Both must fail. The
    // results are joined with the earlier ones by "and", so one bad look leaves a flag false for
    // good.
    void Watch(platform::FileHandle file) {
        ++looks;
        // Asks the descriptor itself for its flags, so this shows how the file is open now, not
        // how it was meant to be opened.
        uncached = uncached && (fcntl(file, F_GETFL) & O_DIRECT) != 0;
        int error = 0;
        const platform::FileHandle second = real_.Create(path_, error);
        if (second != platform::kNoFile) real_.Close(second);
        const int other = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        // A flock lock belongs to the open file description, so this second open conflicts with
        // the worker's lock even within one process. LOCK_NB turns the conflict into an error at
        // once instead of a wait. A failed open counts as not locked, since it proves nothing
        // about the lock.
        const bool locked = other >= 0 && flock(other, LOCK_SH | LOCK_NB) != 0;
        if (other >= 0) close(other);
        othersRefused = othersRefused && second == platform::kNoFile && locked;
    }

    platform::UncachedFiles& real_ = platform::SystemUncachedFiles();
    std::string path_;
};

// The real disk, but a test that writes at all is stopped after its first
// block: a test that wrongly took a planted file must not fill the disk.
class StoppedAtFirstWrite : public platform::CountingUncachedFiles {
public:
    // The flag goes up before the block is passed on, so the run finds it raised when it next
    // looks and writes no second block.
    std::size_t Write(platform::FileHandle file, const void* data, std::size_t size,
                      int& error) override {
        g_stopFlag = 1;
        return CountingUncachedFiles::Write(file, data, size, error);
    }
};

// A fresh directory beside the test program: the build tree sits on a disk
// file system, where /tmp may be a memory one.
class HddRealFile : public HddRunFixture {
protected:
    // Skips the test where the file system refuses O_DIRECT, which the real disk's transfers
    // depend on. The probe file is deleted again so that the directory starts empty.
    void SetUp() override {
        HddRunFixture::SetUp();
        char self[PATH_MAX] = {};
        // readlink adds no terminating zero. The buffer is zero-filled and one byte is held back,
        // so the path always ends properly.
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        std::string pattern = (fs::path(self).parent_path() / "hdd_test_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        testFile = dir / "testfile.tmp";
        const int probe = open((dir / "probe").c_str(), O_WRONLY | O_CREAT | O_DIRECT, 0600);
        if (probe < 0) GTEST_SKIP() << dir << " refuses uncached files";
        close(probe);
        fs::remove(dir / "probe");
    }
    // The order matters: an immutable directory refuses changes of its permissions and entries,
    // and one without the write bit refuses the removal of its entries. Errors are ignored, as
    // most tests set neither.
    void TearDown() override {
        std::error_code ignored;
        SetImmutable(false);
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
        HddRunFixture::TearDown();
    }

    // Reads the directory's flags, changes the one bit and writes them back, so the other flags
    // stay as they were. Returns false when the directory cannot be opened, the file system has no
    // such flags or the user may not set them; nothing is written when the reading failed.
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

// A second per reading: the eight blocks are timed however fast the disk is.
std::int64_t g_seconds = 0;
platform::Timestamp SecondPerLook() { return {++g_seconds, 0}; }

TEST_F(HddRealFile, HoldsItsNewFileAloneUncachedReadsItBackAndDeletesIt) {
    WatchedDisk disk(testFile);
    Run(disk, dir.string(), SecondPerLook);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(g_runFailed.load(), 0);
    EXPECT_EQ(disk.mode, 0600u);
    // One look each at the first write, the rewind and the first read.
    EXPECT_EQ(disk.looks, 3);
    EXPECT_TRUE(disk.othersRefused);
    EXPECT_TRUE(disk.uncached);
    EXPECT_GT(disk.written, 0u);
    EXPECT_EQ(disk.read, disk.written);
    // symlink_status does not follow links, so even a dangling link left at the name would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(testFile)));
    EXPECT_TRUE(done->IsSet());
}

// What lstat and the bytes say of an entry: equal snapshots mean nothing touched it.
struct Snapshot {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    nlink_t links = 0;
    std::string bytes;

    // Uses lstat, so a symbolic link is described itself and not its target. Contents are read
    // only for a regular file, or from the file "inside" of a directory; a named pipe is never
    // opened, as that could block. A missing entry gives the default snapshot, and two of those
    // compare equal.
    static Snapshot Of(const fs::path& path) {
        Snapshot s;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return s;
        s = Snapshot{
            true, status.st_dev, status.st_ino, status.st_mode, status.st_uid, status.st_nlink, ""};
        if (S_ISREG(status.st_mode)) s.bytes = Contents(path);
        if (S_ISDIR(status.st_mode)) s.bytes = Contents(path / "inside");
        return s;
    }
    // The link count and inode catch what the bytes cannot: deleting one name of a hard-linked
    // file drops its count from 2 to 1, and a file replaced by an identical one usually shows a
    // new inode.
    bool operator==(const Snapshot& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && mode == o.mode &&
               owner == o.owner && links == o.links && bytes == o.bytes;
    }
};

// Anything already at the test file's name: the test touches none of it.
struct Planted {
    const char* name;
    // Plants the entry; false when this user cannot (another owner needs root).
    std::function<bool(const fs::path& testFile, const fs::path& victim)> plant;
};

const Planted kPlanted[] = {
    {"hard link to a file elsewhere",
     [](const fs::path& t, const fs::path& v) {
         WriteFile(v, "the victim's own bytes");
         return link(v.c_str(), t.c_str()) == 0;
     }},
    {"another owner's file",
     [](const fs::path& t, const fs::path&) {
         WriteFile(t, "nobody's file");
         // The user is checked first, so an ordinary user gets false without trying the chown and
         // the case is skipped.
         return geteuid() == 0 && chown(t.c_str(), 65534, 65534) == 0 &&
                chmod(t.c_str(), 0644) == 0;
     }},
    {"named pipe", [](const fs::path& t, const fs::path&) { return mkfifo(t.c_str(), 0600) == 0; }},
    {"directory",
     [](const fs::path& t, const fs::path&) {
         fs::create_directory(t);
         WriteFile(t / "inside", "kept");
         return true;
     }},
    {"symbolic link",
     [](const fs::path& t, const fs::path& v) {
         WriteFile(v, "keep me");
         fs::create_symlink(v, t);
         return true;
     }},
    {"left over from an earlier run", [](const fs::path& t, const fs::path&) {
         WriteFile(t, std::string(1 << 16, 'x'));
         return true;
     }}};

const char kInUse[] =
    ": the name is already in use (remove it if it is left over from an earlier run)";

TEST_F(HddRealFile, ANameAlreadyTakenIsReportedAndNothingThereIsTouched) {
    int n = 0;
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.name);
        // Each case starts from fresh counters and answers, in the folder this
        // fixture's own SetUp made once for them all.
        HddRunFixture::SetUp();  // NOLINT(bugprone-parent-virtual-call)
        // Each case has a numbered folder of its own, from "1" on, so what one case planted cannot
        // stand in the way of the next.
        const fs::path drive = dir / std::to_string(++n);
        fs::create_directory(drive);
        const fs::path planted_at = drive / "testfile.tmp", victim = drive / "victim.dat";
        if (!planted.plant(planted_at, victim)) {
            std::cout << "skipped: " << planted.name << " (needs root)\n";
            continue;
        }
        // Taken after the planting and before the run. In the cases that plant no victim both of
        // its snapshots say missing, which also shows that the run created nothing there.
        const Snapshot before = Snapshot::Of(planted_at), victimBefore = Snapshot::Of(victim);
        // A worker stuck in an open is freed by a second opener of the pipe.
        int releaser = -1;
        StoppedAtFirstWrite disk;
        const bool ended = RunWithin(std::chrono::seconds(20), disk, drive.string(), [&] {
            // Opening a pipe for reading and writing succeeds at once on Linux and supplies the
            // other end that a blocked open waits for. The descriptor stays open until the worker
            // has been joined.
            releaser = open(planted_at.c_str(), O_RDWR | O_NONBLOCK);
        });
        if (releaser >= 0) close(releaser);
        EXPECT_TRUE(ended) << "the worker hung";
        EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!\n" +
                                                  planted_at.string() + kInUse});
        EXPECT_EQ(g_runFailed.load(), 1);
        EXPECT_TRUE(Snapshot::Of(planted_at) == before);
        EXPECT_TRUE(Snapshot::Of(victim) == victimBefore);
        EXPECT_TRUE(done->IsSet());
    }
}

TEST_F(HddRealFile, AFileHeldByAnotherOpenerIsNeitherEmptiedNorDeleted) {
    WriteFile(testFile, "in use");
    // A descriptor opened only for reading is enough to hold an exclusive flock lock. It is kept
    // until the run is over, so the file is in use throughout.
    const int holder = open(testFile.c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const Snapshot before = Snapshot::Of(testFile);
    Run(platform::SystemUncachedFiles(), dir.string());
    close(holder);
    EXPECT_EQ(asked,
              std::vector<std::string>{"Error creating test file!\n" + testFile.string() + kInUse});
    EXPECT_EQ(g_runFailed.load(), 1);
    EXPECT_TRUE(Snapshot::Of(testFile) == before);
}

TEST_F(HddRealFile, UnwritableDirectoryCannotHoldTheTestFile) {
    // Root passes permission bits, but not an immutable directory.
    if (geteuid() != 0)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    else if (!SetImmutable(true))
        GTEST_SKIP() << "running as root and " << dir << " cannot be made immutable";
    Run(platform::SystemUncachedFiles(), dir.string());
    // Linux answers EPERM for a new entry in an immutable directory and EACCES when the permission
    // bits forbid it, so the expected text follows the way the directory was closed.
    const std::string why = platform::ErrorText(geteuid() == 0 ? EPERM : EACCES);
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!\n" + testFile.string() +
                                              ": " + why});
    EXPECT_EQ(g_runFailed.load(), 1);
    EXPECT_FALSE(fs::exists(testFile));
    EXPECT_TRUE(done->IsSet());
}

// The folder is never made, so the creation fails with ENOENT; the message must give the full path
// of the test file, not just the folder.
TEST_F(HddRealFile, AMissingFolderIsNamedWithTheSystemsAnswer) {
    const fs::path gone = dir / "gone";
    Run(platform::SystemUncachedFiles(), gone.string());
    EXPECT_EQ(asked, std::vector<std::string>{"Error creating test file!\n" +
                                              (gone / "testfile.tmp").string() +
                                              ": No such file or directory"});
    EXPECT_EQ(g_runFailed.load(), 1);
}

}  // namespace
