// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a user or another program put at a path the program writes: the
// writer never hangs on it, never changes what it did not make, and writes
// through a symbolic link only to a regular file, and never in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>

#include "file_bytes.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/current_score_folder.h"
#include "results/score_files.h"
#include "score_folder.h"

namespace {

namespace fs = std::filesystem;

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

// One of the program's ways to write a file, reduced to a path and a call so that a single test
// body serves them all.
struct Writer {
    const char* name;
    bool dataFolder;  // never writes through a link
    // A function, because the table is built before any test runs and the path has to be worked
    // out inside the test.
    std::function<std::string()> path;
    // Answers what went wrong, empty when written.
    std::function<std::string(const std::string& path)> write;
};

// Only the results file is written to the path handed in. The other two writers work out their own
// from the category, so `path` must name that same file or the plant would lie where nobody
// writes.
const Writer kWriters[] = {
    {"results file", false, [] { return platform::ProgramFilePath("saved.kvr"); },
     [](const std::string& path) {
         return WriteResultsFile(path, Cpu(), 7, "d", {1, 2});
     }},
    {"current-score file", true, [] { return CurrentScorePath(Cpu()); },
     [](const std::string&) {
         return WriteCurrentScore(Cpu(), 7, "d", {1, 2});
     }},
    {"database", true, [] { return DatabaseFilePath(Cpu()); },
     [](const std::string&) {
         return AppendDatabaseRecord(Cpu(), "d", 7, {1, 2});
     }},
};

struct Plant {
    const char* name;
    // Counts only for a writer outside the data folder, since the others refuse links too. Of the
    // 24 pairs just one succeeds: the results file through the link to a regular file.
    bool writable;  // whether a write outside the data folder goes through
};

// The names are also the keys that PlantAt compares, so a new plant needs a branch there.
const Plant kPlants[] = {
    {"link to a regular file", true}, {"named pipe", false},       {"link to /dev/full", false},
    {"dangling link", false},         {"folder", false},           {"device", false},
    {"link to a named pipe", false},  {"link to a folder", false},
};

class PlantedTargetTest : public ScoreFolderTest,
                          public testing::WithParamInterface<std::tuple<Writer, Plant>> {
protected:
    const Writer& TheWriter() const { return std::get<0>(GetParam()); }
    const Plant& ThePlant() const { return std::get<1>(GetParam()); }

    // Puts the plant at `path`; false when this system cannot make it.
    bool PlantAt(const std::string& path) {
        // A std::string, so that the comparisons below look at the text and not at pointers.
        const std::string name = ThePlant().name;
        if (name == "link to a regular file") return Victim("regular", "victim bytes", path);
        if (name == "named pipe") return mkfifo(path.c_str(), 0644) == 0;
        if (name == "link to /dev/full") return symlink("/dev/full", path.c_str()) == 0;
        if (name == "dangling link") return symlink(PathOf("nowhere").c_str(), path.c_str()) == 0;
        if (name == "folder") return mkdir(path.c_str(), 0755) == 0;
        // Making a device node takes privileges. For an ordinary user mknod fails and the case is
        // skipped.
        if (name == "device") return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (name == "link to a named pipe")
            return mkfifo(PathOf("pipe").c_str(), 0644) == 0 &&
                   symlink(PathOf("pipe").c_str(), path.c_str()) == 0;
        // The link to a folder has no test of its name, so any unknown name would end up here as
        // well.
        return mkdir(PathOf("sub").c_str(), 0755) == 0 &&
               symlink(PathOf("sub").c_str(), path.c_str()) == 0;
    }

    // The target lies inside the test's folder, so Folder() records its bytes along with the link.
    bool Victim(const std::string& name, const std::string& bytes, const std::string& link) {
        WriteFile(PathOf(name), bytes);
        return symlink(PathOf(name).c_str(), link.c_str()) == 0;
    }

    // What is in the folder: each name with its kind, and a file's bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> seen;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // Looks at the entry itself: following links would report a link as its target and
            // hide that a writer had replaced it.
            const fs::file_status status = fs::symlink_status(entry.path());
            std::string what = std::to_string(static_cast<int>(status.type()));
            // Only regular files are read, as opening a named pipe for reading would block the
            // test.
            if (status.type() == fs::file_type::regular) what += ":" + ReadFile(entry.path());
            if (status.type() == fs::file_type::symlink)
                what += ":" + fs::read_symlink(entry.path()).string();
            seen[entry.path().filename().string()] = what;
        }
        return seen;
    }
};

TEST_P(PlantedTargetTest, IsWrittenThroughOnlyWhenItLeadsToARegularFile) {
    const std::string path = TheWriter().path();
    if (!PlantAt(path)) GTEST_SKIP() << "cannot make a " << ThePlant().name << " here";
    // Taken after planting and before the writer starts, so every difference seen later is the
    // writer's doing.
    const auto before = Folder();

    // A writer stuck on a pipe is let go by opening the pipe's other end.
    std::future<std::string> written = std::async(std::launch::async, TheWriter().write, path);
    // A future from std::async waits for its thread when destroyed, so failing alone would hang
    // the test on a stuck writer. Opening a pipe for both reading and writing does not block and
    // gives the writer its reader. Names that do not exist just fail to open.
    if (written.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        for (const char* pipe : {"pipe", "saved.kvr", Cpu().currentScoreFile, Cpu().databaseFile})
            close(open(PathOf(pipe).c_str(), O_RDWR | O_NONBLOCK));
        FAIL() << "the write hung on a " << ThePlant().name;
    }
    const std::string error = written.get();

    // Asked after the write. A data-folder writer that swapped the link for a file of its own
    // would not pass as a refusal: it reaches the checks below and fails there.
    const bool link = fs::is_symlink(path);
    if (!ThePlant().writable || (link && TheWriter().dataFolder)) {
        EXPECT_NE(error, "") << "refused";
        if (link && TheWriter().dataFolder) {
            // Only this refusal has a fixed text; for the others any message will do.
            EXPECT_EQ(error,
                      "Is a symbolic link in the data folder, where links are never followed");
        }
        // Comparing the whole folder also catches a temporary file left beside the target.
        EXPECT_EQ(Folder(), before) << "nothing changed, nothing left behind";
        return;
    }
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_symlink(path)) << "the link stays";
    auto after = Folder();
    EXPECT_NE(after["regular"], before.at("regular")) << "its target has the new bytes";
    after.erase("regular");
    // With the target taken out of both lists the rest must match exactly: the same link to the
    // same place, and no new names.
    auto unchanged = before;
    unchanged.erase("regular");
    EXPECT_EQ(after, unchanged);
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenPath, PlantedTargetTest,
                         testing::Combine(testing::ValuesIn(kWriters), testing::ValuesIn(kPlants)),
                         [](const testing::TestParamInfo<std::tuple<Writer, Plant>>& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + " " +
                                                std::get<1>(info.param).name;
                             // Test names may hold only letters, digits and underscores, so "link
                             // to /dev/full" becomes "link_to__dev_full".
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
