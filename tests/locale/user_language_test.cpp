// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/user_language.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "bench/run_state.h"
#include "benchmark_page/benchmark_page.h"
#include "file_bytes.h"
#include "platform/text/translation.h"
#include "results/categories.h"
#include "results/score_files.h"
#include "support/fake_workers.h"
#include "support/recording_view.h"
#include "support/temp_program_folder.h"
#include "use_locale.h"
#include "widgets/translate.h"

namespace {

namespace fs = std::filesystem;

struct RunAndSave {
    std::vector<std::string> cpuLines;  // what the page's CPU list shows
    std::map<std::string, std::string> files;
};

// A CPU run of fixed rates to its end, then its record saved to a results
// file and to the database, as the Results tab saves them.
RunAndSave CpuRunAndSave() {
    TempProgramFolder folder;
    RecordingView view;
    FakeWorkers workers;
    workers.rates = {{1, {300}}, {2, {30}}};
    g_secondsPerBenchmark = 30;
    BenchmarkPageLogic::Services services;
    services.beginThread = std::ref(workers);
    services.createTestWindow = [] { return platform::CreateNullTestWindow(); };
    services.describeSystem = [] {
        return SystemDescription{std::string("[ Test CPU, 1000 MHz ]"),
                                 std::string("[ Test display ]")};
    };
    BenchmarkPageLogic logic(view, services);
    logic.InitDialog();
    logic.OnTestButton(TestKind::Cpu);
    logic.OnTimer(TIMER_BENCH_END);
    logic.Shutdown();

    const Category& cpu = CategoryOf(TestKind::Cpu);
    const auto record = ReadCurrentRecord(cpu);
    EXPECT_TRUE(record);
    if (record) {
        WriteResultsFile(folder.Path() + "/saved.kvr", cpu, record->score, record->description,
                         record->counts);
        AppendDatabaseRecord(cpu, record->description, record->score, record->counts);
    }
    RunAndSave answer{view.Lines(PageList::Cpu), {}};
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        answer.files[entry.path().filename()] = ReadFile(entry.path());
    return answer;
}

TEST(UserLanguage, GermanChangesTheScreenTextsButNotOneByteOfTheFiles) {
    UseLocale("C");
    const RunAndSave english = CpuRunAndSave();
    UseLocale(kGerman);
    ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), kGerman)
        << "the locale " << kGerman << " is not generated (scripts/install-deps.sh makes it)";
    const RunAndSave german = CpuRunAndSave();
    UseLocale("C");

    // The German catalog was in use: the result line is German...
    ASSERT_EQ(english.cpuLines.size(), 2u);
    ASSERT_EQ(german.cpuLines.size(), 2u);
    EXPECT_EQ(english.cpuLines[1], "Result: 210 (300 matrix mult, 30 list sort).");
    EXPECT_EQ(german.cpuLines[1], "Ergebnis: 210 (300 Matrix-Mult., 30 Listen-Sort.).");
    // ...and the current score, the results file and the database are the C locale's.
    EXPECT_EQ(german.files.size(), 3u);
    EXPECT_EQ(german.files, english.files);
}

TEST(UserLanguage, TheCLocaleShowsTheEnglishTextsAndNumbersKeepTheirForm) {
    UseLocale(kGerman);
    EXPECT_EQ(platform::Translated("No benchmark running."), "Kein Benchmark läuft.");
    // Never the catalog's header, nor a text lost to its encoding.
    EXPECT_EQ(platform::Translated(""), "");
    EXPECT_EQ(platform::Translated("\xff bytes"), "\xff bytes");
    // Numbers never take the language's form, whatever the user's locale.
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", 2.5);
    EXPECT_STREQ(number, "2.5");
    UseLocale("C");
    EXPECT_EQ(platform::Translated("No benchmark running."), "No benchmark running.");
    EXPECT_EQ(platform::Translated("a text the catalog lacks"), "a text the catalog lacks");
}

TEST(UserLanguage, ALanguageWithoutOurCatalogLeavesOurTextsEnglish) {
    UseLocale("fr_FR.UTF-8");
    const wxString toolkits = wxGetTranslation("About");
    const wxString ours = _("About");
    UseLocale("C");
    if (toolkits == "About") GTEST_SKIP() << "the toolkit has no French catalog here";
    // The toolkit's own catalog knows the text, but it is not ours to use.
    EXPECT_EQ(ours, "About");
}

}  // namespace
