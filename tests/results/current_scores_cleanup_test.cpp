// SPDX-License-Identifier: GPL-3.0-or-later
// Two instances of the window program on one folder: each one's end removes
// the current-score files it wrote, never those the other wrote or replaced;
// the last one's end removes them all, but never a link or what one leads to.
#include "results/current_scores_cleanup.h"

#include <unistd.h>

#include <functional>

#include "platform/files/replace_file.h"
#include "results/categories.h"
#include "results/current_score_folder.h"
#include "results/score_files.h"
#include "score_folder.h"

namespace {

namespace fs = std::filesystem;

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

// Another instance writes as this one does, through a process of its own.
void OtherInstanceWrites(const std::string& path, const std::string& bytes) {
    ASSERT_EQ(platform::ReplaceFile(path, bytes, platform::LinkRule::Never), "");
}

class CurrentScoresCleanup : public ScoreFolderTest {};

TEST_F(CurrentScoresCleanup, RemovesOnlyWhatThisInstanceWroteWhileItIsStillThatFile) {
    const std::string theirs = "[Temporary file created by the other instance.]\r\n";
    const struct {
        const char* what;
        std::function<void(const std::string& path)> meanwhile;
        bool removed;
    } cases[] = {
        {"written here and left alone", [](const std::string&) {}, true},
        {"replaced by the other instance's run",
         [&](const std::string& path) { OtherInstanceWrites(path, theirs); }, false},
        {"changed in place",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << "more";
         },
         false},
        {"deleted and made anew by someone",
         [&](const std::string& path) {
             ASSERT_EQ(unlink(path.c_str()), 0);
             std::ofstream(path, std::ios::binary) << theirs;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = CurrentScorePath(Cpu());
        WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
        ASSERT_TRUE(fs::exists(path));
        const std::string before = Contents(Cpu().currentScoreFile);
        c.meanwhile(path);
        const std::string left = Contents(Cpu().currentScoreFile);

        DeleteCurrentScoreFiles();

        EXPECT_EQ(fs::exists(path), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(Contents(Cpu().currentScoreFile), left);
            EXPECT_NE(left, before);
        }
        fs::remove(path);
    }
}

TEST_F(CurrentScoresCleanup, AnInstanceThatNeverWroteLeavesTheOthersFiles) {
    for (const Category& category : Categories())
        OtherInstanceWrites(CurrentScorePath(category), "the other instance's score\r\n");
    DeleteCurrentScoreFiles();
    for (const Category& category : Categories())
        EXPECT_EQ(Contents(category.currentScoreFile), "the other instance's score\r\n")
            << category.currentScoreFile;
}

// What the last instance finds at each current-score name: a crashed run's
// file goes, a link or a second name of another file stays, and so does the
// file it leads to.
TEST_F(CurrentScoresCleanup, TheLastInstanceRemovesEveryFileButNoLinkNorWhatOneLeadsTo) {
    const std::string elsewhere = PathOf("elsewhere.kvr");
    Put("elsewhere.kvr", "someone's file");
    Put("ThisCPU.tmp", "a crashed run's score");
    ASSERT_EQ(symlink(elsewhere.c_str(), PathOf("ThisFPU.tmp").c_str()), 0);
    ASSERT_EQ(link(elsewhere.c_str(), PathOf("This2DCard.tmp").c_str()), 0);
    JoinCurrentScoreInstances();
    DeleteCurrentScoreFiles();
    EXPECT_FALSE(fs::exists(PathOf("ThisCPU.tmp")));
    EXPECT_TRUE(fs::is_symlink(PathOf("ThisFPU.tmp")));
    EXPECT_EQ(Contents("This2DCard.tmp"), "someone's file");
    EXPECT_EQ(Contents("elsewhere.kvr"), "someone's file");
}

}  // namespace
