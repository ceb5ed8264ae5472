// SPDX-License-Identifier: GPL-3.0-or-later
// Failures the window program reports, worded in the user's language: the
// parts it words itself are German under a German locale, the system's
// reasons follow the locale on their own, and paths stay as they are.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/data_folder_refusal.h"
#include "app/property_sheet_ui.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "platform/display/display_check.h"
#include "platform/files/uncached_file.h"
#include "platform/folders/program_folder.h"
#include "platform/text/error_text.h"
#include "results/categories.h"
#include "results/results_page_ui.h"
#include "results/score_files.h"
#include "support/temp_program_folder.h"
#include "ui/results_dialogs.h"
#include "ui/ui_test.h"
#include "use_locale.h"
#include "workers/hdd_run_fixture.h"
#include "workers/run_failure.h"

namespace {

namespace fs = std::filesystem;

class GermanWorkerFailures : public HddRunFixture {
protected:
    void SetUp() override { UseLocale(kGerman); }
    void TearDown() override { UseLocale("C"); }

    // The one message of a hard-disk run on `directory`, which fails.
    std::string FailureOn(std::optional<std::string> directory) {
        HddRunFixture::SetUp();
        Run(platform::SystemUncachedFiles(), std::move(directory));
        HddRunFixture::TearDown();
        EXPECT_EQ(asked.size(), 1u);
        return asked.empty() ? std::string() : asked.front();
    }
};

TEST_F(GermanWorkerFailures, SayWhatFailedAndWhyInGerman) {
    TempProgramFolder drive;
    const std::string path = drive.Path() + "/testfile.tmp";
    std::ofstream(path) << "left over";
    EXPECT_EQ(FailureOn(drive.Path()),
              "Fehler beim Anlegen der Testdatei!\n" + path +
                  ": der Name ist bereits vergeben (entfernen Sie die Datei, falls sie von einem "
                  "früheren Lauf übrig geblieben ist)");
    // The system's reason is in the locale's language by itself.
    EXPECT_EQ(FailureOn(drive.Path() + "/missing"),
              "Fehler beim Anlegen der Testdatei!\n" + drive.Path() +
                  "/missing/testfile.tmp: " + platform::ErrorText(ENOENT));
    EXPECT_EQ(FailureOn(std::nullopt),
              "Fehler beim Anlegen der Testdatei!\nPartition C: ist nicht eingehängt.");
    EXPECT_EQ(OutOfMemoryMessage(),
              "Fehler beim Reservieren des Testspeichers!\n" + platform::ErrorText(ENOMEM));

    const char* const displaySet = std::getenv("DISPLAY");
    const std::string display = displaySet ? displaySet : "";
    setenv("DISPLAY", ":none", 1);
    const std::string problem = platform::DisplayProblem();
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(problem, "Zum X-Display „:none“ kann keine Verbindung geöffnet werden.");
}

TEST(GermanSaveFailure, TheBoxGivesHeadingAndReasonInGermanAndThePathAsItIs) {
    UseLocale(kGerman);
    TempProgramFolder programFolder;
    const Category& cpu = CategoryOf(TestKind::Cpu);
    WriteCurrentScore(cpu, 800, "This machine", {1100, 500});
    const std::string database = programFolder.Path() + "/" + cpu.databaseFile;
    fs::create_directory(database);
    {
        BenchmarkSheet sheet;
        CPropPageResults* page = sheet.ResultsPage();
        sheet.GetBookCtrl()->SetSelection(1);
        ProcessPendingEvents();
        wxTEST_DIALOG(page->OnSaveToDatabase(), wxExpectModal<wxMessageDialog>(wxID_YES),
                      AnswerSaveDialog(wxID_OK),
                      ExpectMessage("Fehler beim Speichern in der Programmdatenbank!\n" + database +
                                        ": Ist ein Ordner, keine reguläre Datei",
                                    wxICON_STOP));
        sheet.BenchmarkPage()->Logic().Shutdown();
    }
    UseLocale("C");
    EXPECT_TRUE(fs::is_empty(database));
}

// A shared folder the window program cannot use ends it with a box in the
// user's language; the folder and the variable's name stay as they are.
TEST(GermanDataFolderRefusal, NamesFolderAndVariableInAGermanSentence) {
    UseLocale(kGerman);
    setenv("KELVO_DATA_DIR", "/nonexistent/kelvo-share", 1);
    const std::string refusal = DataFolderRefusal();
    unsetenv("KELVO_DATA_DIR");
    UseLocale("C");
    EXPECT_EQ(refusal,
              "Der Datenordner /nonexistent/kelvo-share existiert nicht (KELVO_DATA_DIR).\n"
              "Hängen Sie den Ordner ein oder legen Sie ihn an, oder entfernen Sie die Variable.");
}

// A per-user folder that cannot be made is named at the start in the user's
// language, the folder, the system's reason and the variable as they are.
TEST(GermanDataFolderNotice, NamesTheFolderAndTheReasonInGerman) {
    TempProgramFolder scratch;
    std::ofstream(scratch.Path() + "/a-file") << "x";
    fs::create_directories(scratch.Path() + "/prefix/share/kelvo-benchmark");
    const platform::FolderFacts facts{scratch.Path() + "/prefix/bin", false, true,
                                      scratch.Path() + "/a-file", scratch.Path()};
    platform::SetProgramFolder(platform::SettleProgramFolder(facts));
    UseLocale(kGerman);
    const std::string notice = DataFolderNotice();
    const std::string reason = platform::ErrorText(ENOTDIR);
    UseLocale("C");
    EXPECT_EQ(notice, "Der Datenordner " + scratch.Path() +
                          "/a-file/kelvo-benchmark kann nicht angelegt werden: " + reason +
                          ".\nDie Tests laufen, aber ihre Punktzahlen können nicht behalten "
                          "werden: Die Registerkarte „Ergebnisse“ bleibt leer, und nichts kann "
                          "gespeichert werden.\nMachen Sie den Ordner benutzbar, oder nennen Sie "
                          "in KELVO_DATA_DIR einen anderen.");
}

}  // namespace
