// SPDX-License-Identifier: GPL-3.0-or-later
// The Results tab follows the database's count of devices with words in the
// form the user's language gives that count; English has one form for all.
#include <gtest/gtest.h>

#include <fstream>

#include "app/property_sheet_ui.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "results/categories.h"
#include "results/results_page_ui.h"
#include "results/score_files.h"
#include "support/temp_program_folder.h"
#include "ui/ui_test.h"
#include "use_locale.h"

namespace {

// The words after the count for databases of 0, 1 and 2 devices, in turn.
std::vector<std::string> WordsAfterCounts() {
    TempProgramFolder folder;
    const Category& cpu = CategoryOf(TestKind::Cpu);
    WriteCurrentScore(cpu, 800, "This machine", {1100, 500});
    BenchmarkSheet sheet;
    CPropPageResults* page = sheet.ResultsPage();
    sheet.GetBookCtrl()->SetSelection(1);
    ProcessPendingEvents();
    std::vector<std::string> words;
    std::string database = "CPU reference scores";
    for (const char* device :
         {"", "\r\nSlow CPU\r\n500\r\n1\r\n2", "\r\nFast CPU\r\n1200\r\n1\r\n2"}) {
        database += device;
        std::ofstream(folder.Path() + "/" + cpu.databaseFile, std::ios::binary) << database;
        page->RefreshView();
        words.push_back(page->FindWindow(IDC_COUNT_AFTER)->GetLabel().utf8_string());
    }
    sheet.BenchmarkPage()->Logic().Shutdown();
    return words;
}

TEST(ResultsPageWords, TheDevicesAfterTheCountTakeTheCountsForm) {
    UseLocale(kGerman);
    const std::vector<std::string> german = WordsAfterCounts();
    UseLocale("C");
    EXPECT_EQ(german, (std::vector<std::string>{"Geräte.", "Gerät.", "Geräte."}));
    EXPECT_EQ(WordsAfterCounts(), (std::vector<std::string>{"devices.", "devices.", "devices."}));
}

}  // namespace
