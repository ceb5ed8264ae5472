// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <wx/choice.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/property_sheet_ui.h"
#include "bench/run_state.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "platform/folders/program_folder.h"
#include "results/results_page_ui.h"
#include "results_dialogs.h"
#include "ui_test.h"

namespace {

namespace fs = std::filesystem;

// Takes a CPU benchmark from its start to a saved result, as a program installed under a prefix
// with a separate per-user folder, and checks where the files land. SetUp builds that layout in a
// new temporary folder and sets the process-wide program folder, which must happen before the
// sheet is created. The test then drives the benchmark page and the results page in turn. Contents
// reads a file as raw bytes, so line endings count, and gives an empty string if it cannot be
// opened.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An installed program whose folder the user cannot write keeps its files in
// the per-user folder: a run, the Results tab and an append all meet there.
class InstalledProgram : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvo-installed-XXXXXX");
        // mkdtemp writes the final name into pattern itself, so root can only be taken from it
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root + "/prefix/bin");
        fs::create_directories(Shipped());
        std::ofstream(Shipped() + "/CPUDatabase.kvr", std::ios::binary) << kShippedDatabase;
        const platform::FolderFacts facts{root + "/prefix/bin", false, true, root + "/xdg",
                                          root + "/home"};
        platform::SetProgramFolder(platform::SettleProgramFolder(facts));
        g_secondsPerBenchmark = 30;
    }
    void TearDown() override {
        platform::SetProgramFolder("");
        fs::remove_all(root);
    }

    static constexpr const char* kShippedDatabase =
        "Shipped CPU results\r\n[ Reference CPU ]\r\n5\r\n7\r\n3";
    std::string Shipped() const { return root + "/prefix/share/kelvo-benchmark"; }

    std::string root;
};

TEST_F(InstalledProgram, RunResultsAndAppendsUseThePerUserCopy) {
    const std::string user = root + "/xdg/kelvo-benchmark";
    ASSERT_EQ(platform::ProgramFolder(), user);
    struct stat info {};
    ASSERT_EQ(stat(user.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: access for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    BenchmarkSheet sheet;
    CPropPageBenchmark* bench = sheet.BenchmarkPage();
    bench->OnTestButton(TestKind::Cpu);
    // The end timer's handler is called by hand after 0.3 seconds, so the test need not wait out
    // the 30 seconds set.
    wxMilliSleep(300);
    wxTEST_DIALOG(bench->OnTimer(TIMER_BENCH_END),
                  ExpectCompletion("CPU test completed successfully."));
    EXPECT_TRUE(fs::exists(user + "/ThisCPU.tmp"));

    sheet.GetBookCtrl()->SetSelection(1);
    ProcessPendingEvents();
    CPropPageResults* results = sheet.ResultsPage();
    EXPECT_EQ(results->CategoryCombo()->GetStringSelection(), "CPU");
    EXPECT_EQ(results->Text(IDC_DEVICE_COUNT), "1");

    // The expectations are met in this order: first the confirmation, then the save dialog.
    wxTEST_DIALOG(results->OnSaveToDatabase(), AnswerConfirmation(wxID_YES),
                  AnswerSaveDialog(wxID_OK));
    EXPECT_GT(Contents(user + "/CPUDatabase.kvr").size(), std::string(kShippedDatabase).size());
    EXPECT_EQ(Contents(Shipped() + "/CPUDatabase.kvr"), kShippedDatabase);
    bench->Logic().Shutdown();
}

}  // namespace
