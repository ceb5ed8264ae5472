// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_run.h"

#include <wx/app.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/property_sheet_ui.h"
#include "bench/benchmark_page_ui.h"
#include "bench/run_state.h"
#include "support/temp_program_folder.h"
#include "ui_test.h"

namespace {

namespace fs = std::filesystem;

const char* const kScoreFiles[] = {"ThisCPU.tmp", "ThisFPU.tmp", "This2DCard.tmp", "ThisHDD.tmp"};

class ProgramRun : public testing::Test {
protected:
    // Runs the program's sheet and lets `close` end it from inside its modal loop.
    void RunAndClose(std::function<void(BenchmarkSheet&)> close) {
        wxTheApp->CallAfter([close] {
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
        for (const char* name : kScoreFiles) std::ofstream(folder + "/" + name) << "x\r\n";
        std::ofstream(folder + "/CPUDatabase.kvr") << "header";
        RunAndClose(ending);
        for (const char* name : kScoreFiles) EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
        EXPECT_TRUE(fs::exists(folder + "/CPUDatabase.kvr"));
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

}  // namespace
