// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "app/property_sheet_ui.h"
#include "bench/run_state.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "platform/files/owned_fd.h"
#include "platform/files/replace_file.h"
#include "platform/folders/program_folder.h"
#include "results/categories.h"
#include "results/score_files.h"
#include "support/temp_program_folder.h"
#include "ui_test.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole program sheet through RunBenchmarkSheet in its real modal loop and checks which
// files and run state are left after it closes. Each test prepares the temporary program folder
// and then calls RunAndClose, whose callback ends the sheet from inside the loop. The checks
// follow once RunBenchmarkSheet has returned.
const char* const kScoreFiles[] = {"ThisCPU.tmp", "ThisFPU.tmp", "This2DCard.tmp", "ThisHDD.tmp"};

class ProgramRun : public testing::Test {
protected:
    // Runs the program's sheet and lets `close` end it from inside its modal loop.
    void RunAndClose(std::function<void(BenchmarkSheet&)> close) {
        wxTheApp->CallAfter([close = std::move(close)] {
            auto* sheet = dynamic_cast<BenchmarkSheet*>(wxTheApp->GetTopWindow());
            ASSERT_TRUE(sheet);
            close(*sheet);
        });
        RunBenchmarkSheet();
    }

    TempProgramFolder programFolder;
    const std::string folder = programFolder.Path();
};

TEST_F(ProgramRun, OkCancelAndTheCloseBoxAllDeleteTheCurrentScoreFiles) {
    const std::function<void(BenchmarkSheet&)> endings[] = {
        [](BenchmarkSheet& s) { s.EndModal(wxID_OK); },
        [](BenchmarkSheet& s) { s.EndModal(wxID_CANCEL); },
        [](BenchmarkSheet& s) { s.Close(); },
    };
    for (const auto& ending : endings) {
        for (const Category& category : Categories())
            WriteCurrentScore(category, 700, "This machine", {1, 2, 3});
        std::ofstream(folder + "/CPUDatabase.kvr") << "header";
        RunAndClose(ending);
        for (const char* name : kScoreFiles) EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
        EXPECT_TRUE(fs::exists(folder + "/CPUDatabase.kvr"));
    }
}

// A second window program on the same folder, started and closed while the
// first one still runs and shows its results: the first one's files stay, and
// so does a file of its own that the first one replaced since. Once no other
// instance runs, the one that closes removes them all, whoever wrote them: a
// crashed run's, or those of an instance that has ended.
TEST_F(ProgramRun, ClosingLeavesTheScoreFilesOfAnotherInstanceUntilItIsTheLast) {
    const std::string theirs = "[Temporary file created by Kelvo Benchmark, the other one.]\r\n";
    for (const bool otherRuns : {true, false}) {
        SCOPED_TRACE(otherRuns ? "another instance runs" : "no other instance runs");
        const platform::OwnedFd other(
            open((folder + "/Instances.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_TRUE(other.IsOpen());
        if (otherRuns) {
            ASSERT_EQ(flock(other.Get(), LOCK_SH), 0);
        }
        WriteCurrentScore(CategoryOf(TestKind::Fpu), 600, "This machine", {1, 2});
        for (const char* name : {"ThisCPU.tmp", "ThisFPU.tmp", "ThisHDD.tmp"})
            ASSERT_EQ(platform::ReplaceFile(folder + "/" + name, theirs, platform::LinkRule::Never),
                      "")
                << name;
        RunAndClose([](BenchmarkSheet& s) { s.EndModal(wxID_CANCEL); });
        for (const char* name : {"ThisCPU.tmp", "ThisFPU.tmp", "ThisHDD.tmp"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::exists(folder + "/" + name), otherRuns);
            if (!otherRuns) continue;
            std::ifstream in(folder + "/" + name, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), theirs);
        }
    }
}

TEST_F(ProgramRun, ClosingWithNoScoreFilesDeletesNothingAndShowsNothing) {
    std::ofstream(folder + "/keep.txt") << "x";
    RunAndClose([](BenchmarkSheet& s) { s.EndModal(wxID_OK); });
    EXPECT_TRUE(fs::exists(folder + "/keep.txt"));
}

TEST_F(ProgramRun, ClosingDuringARunStopsItsWorkersWithoutAResult) {
    RunAndClose([](BenchmarkSheet& s) {
        s.BenchmarkPage()->OnTestButton(TestKind::Cpu);
        s.EndModal(wxID_OK);
    });
    EXPECT_TRUE(g_doneEventA->IsSet());
    EXPECT_TRUE(g_doneEventB->IsSet());
    EXPECT_EQ(g_benchmarkRunning, 0);
    EXPECT_EQ(g_cpuRuns, 0);
    EXPECT_FALSE(fs::exists(folder + "/ThisCPU.tmp"));
}

// Records the message boxes shown while it lives and closes them with OK; the
// sheet is left to run.
class MessageBoxRecorder : public wxModalDialogHook {
public:
    MessageBoxRecorder() { Register(); }
    ~MessageBoxRecorder() override { Unregister(); }

    struct Box {
        std::string caption, message;
        long style;
    };
    std::vector<Box> boxes;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) return wxID_NONE;
        boxes.push_back({box->GetCaption().utf8_string(), box->GetMessage().utf8_string(),
                         box->GetMessageDialogStyle()});
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// An installed program whose XDG_DATA_HOME is a file has no folder for its
// files: it says so in a box before its sheet, which then opens as ever.
TEST_F(ProgramRun, AProgramFolderThatCannotBeMadeIsNamedFirstAndTheBenchmarkTabFollows) {
    std::ofstream(folder + "/a-file") << "x";
    fs::create_directories(folder + "/prefix/share/kelvo-benchmark");
    const platform::FolderFacts facts{folder + "/prefix/bin", false, true, folder + "/a-file",
                                      folder};
    platform::SetProgramFolder(platform::SettleProgramFolder(facts));
    MessageBoxRecorder recorder;
    int shownPage = -1;
    RunAndClose([&shownPage](BenchmarkSheet& s) {
        shownPage = s.GetBookCtrl()->GetSelection();
        s.EndModal(wxID_OK);
    });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    const MessageBoxRecorder::Box& box = recorder.boxes.front();
    EXPECT_EQ(box.message, "The data folder " + folder +
                               "/a-file/kelvo-benchmark cannot be created: Not a directory.\n"
                               "The tests run, but their scores cannot be kept: the Results tab "
                               "stays empty and nothing can be saved.\n"
                               "Make the folder usable, or name another one in KELVO_DATA_DIR.");
    EXPECT_EQ(box.caption, "Kelvo Benchmark");
    EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
    EXPECT_EQ(shownPage, 0);
}

}  // namespace
