// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/property_sheet_ui.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "results/categories.h"
#include "results/results_page_ui.h"
#include "results/score_files.h"
#include "results_dialogs.h"
#include "support/temp_program_folder.h"
#include "ui_test.h"

// Last: its macros (None, Bool, Status) clash with the other headers' names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

// Compared as a whole, including the space that follows the line break.
const char* const kWrongCategory =
    "That file does not contain relevant benchmark scores\n for the selected device category.";

const Category& Cpu() { return CategoryOf(TestKind::Cpu); }

// Runs the Results tab against a temporary program folder. A test first writes score files and
// databases there, then enters the tab, which makes the page read them, and finally checks labels,
// bars and files. Files written after the tab was entered show up only at the next refresh.
class ResultsPageUi : public testing::Test {
protected:
    void SetUp() override {
        sheet = std::make_unique<BenchmarkSheet>();
        page = sheet->ResultsPage();
    }
    void TearDown() override {
        // The sheet holds both pages, so the Benchmark page's logic is shut down here too before
        // the sheet goes.
        sheet->BenchmarkPage()->Logic().Shutdown();
        sheet.reset();
    }

    // Enters the Results tab from another tab, as the user does.
    void EnterResultsTab() {
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        // Goes to About first, because selecting a tab that is already shown is no change and
        // would not refresh the page. SetSelection, unlike ChangeSelection, sends the page events.
        book->SetSelection(2);
        book->SetSelection(1);
        ProcessPendingEvents();
    }

    void SelectCategory(const char* name) {
        ASSERT_TRUE(page->CategoryCombo()->SetStringSelection(name));
        // Selecting from code sends no event, so the handler is called by hand. A failed ASSERT
        // above leaves this helper only, not the calling test.
        page->OnSelchangeCategory();
    }

    // Replaces any earlier database. The temporary stream closes at the end of the statement, so
    // the bytes are in the file before the page reads it.
    void PutDatabase(const Category& category, const std::string& bytes) const {
        std::ofstream(folder + "/" + category.databaseFile, std::ios::binary) << bytes;
    }

    // A file that can't be opened gives an empty string.
    std::string Contents(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Each entry joins a name and its contents, as in "typed.kvr=keep", so comparing two snapshots
    // reveals added, removed and changed files alike.
    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string() + "=" + Contents(entry.path()));
        return names;
    }

    std::vector<wxString> ComboEntries() const {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < page->CategoryCombo()->GetCount(); ++i)
            entries.push_back(page->CategoryCombo()->GetString(i));
        return entries;
    }

    int BarValue(int id) const { return page->Bar(id)->GetValue(); }

    // Must stay ahead of `folder`, whose initializer reads it, and of `sheet`: members are built
    // in this order and destroyed in reverse, so the folder is in place before SetUp builds the
    // sheet.
    TempProgramFolder programFolder;
    const std::string folder = programFolder.Path();
    std::unique_ptr<BenchmarkSheet> sheet;
    // Owned by the sheet and valid only while it exists.
    CPropPageResults* page = nullptr;
};

// One header line, then four records of a description, a score and two further figures, with no
// line end after the last. Scores rise from 500 to 1200. Two records equal the 800 that the tests
// use as the current score, so they count as devices but are neither the faster nor the slower
// neighbour.
const std::string kExampleDatabase =
    "CPU reference scores\r\nSlow CPU\r\n500\r\n1\r\n2\r\nSame CPU\r\n800\r\n1\r\n2\r\n"
    "Same again\r\n800\r\n1\r\n2\r\nFast CPU\r\n1200\r\n1\r\n2";

TEST_F(ResultsPageUi, WithoutCurrentScoresEverythingIsDisabledAndEmpty) {
    EnterResultsTab();
    EXPECT_FALSE(page->CategoryCombo()->IsEnabled());
    EXPECT_EQ(page->CategoryCombo()->GetCount(), 0u);
    for (int id : {IDC_BTN_LOAD, IDC_BTN_SAVE_FILE, IDC_BTN_SAVE_DB})
        EXPECT_FALSE(page->Button(id)->IsEnabled()) << id;
    for (int id : {IDC_LABEL1, IDC_LABEL2, IDC_LABEL3, IDC_LABEL4, IDC_DEVICE_COUNT})
        EXPECT_EQ(page->Text(id), "") << id;
    for (int id : {IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4}) EXPECT_EQ(BarValue(id), 0) << id;
}

// Enter on the tab presses "Save to file...": the sheet's OK would end the
// program. A real key press, with the focus on the tabs, in the sheet's own loop.
TEST_F(ResultsPageUi, EnterOnTheTabPressesSaveToFileAndLeavesTheSheetOpen) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    sheet->Centre();
    PointAt(sheet.get());
    // ShowModal blocks, so the steps are queued beforehand and run inside its event loop.
    wxTheApp->CallAfter([this] {
        EnterResultsTab();
        EXPECT_EQ(sheet->GetDefaultItem(), page->Button(IDC_BTN_SAVE_FILE));
        sheet->GetBookCtrl()->SetFocus();
        ProcessPendingEvents();
        // Caught inside the callback, so that the EndModal below is still reached and the modal
        // loop ends.
        try {
            // Seeing the save dialog proves that Enter pressed the button; cancelling it keeps a
            // file chooser from following.
            wxTEST_DIALOG(PressKey(WXK_RETURN, 400), AnswerSaveDialog(wxID_CANCEL));
        } catch (const UnexpectedDialog& failure) {
            ADD_FAILURE() << failure.what();
        }
        // If Enter had pressed the sheet's OK, the sheet would no longer be modal here.
        if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
    });
    // The cancel code comes from the EndModal above; wxID_OK would mean that Enter had closed the
    // sheet.
    EXPECT_EQ(sheet->ShowModal(), wxID_CANCEL);
}

TEST_F(ResultsPageUi, OffersTheCategoriesWithACurrentScoreInSortedOrder) {
    const struct {
        std::vector<TestKind> present;
        std::vector<wxString> listed;
        const char* thisLabel;
    } cases[] = {
        {{TestKind::Cpu, TestKind::Hdd}, {"CPU", "Hard Disk"}, "This CPU"},
        {{TestKind::Hdd, TestKind::Card2D, TestKind::Fpu, TestKind::Cpu},
         {"2D Card", "CPU", "FPU", "Hard Disk"},
         "This 2D Card"},
    };
    for (const auto& c : cases) {
        // The files of the first case remain for the second, which works because the second lists
        // all four kinds. It writes them in another order than the sorted one expected in the box.
        for (TestKind kind : c.present)
            WriteCurrentScore(CategoryOf(kind), 700, "Device", {1, 2, 3});
        EnterResultsTab();
        EXPECT_EQ(ComboEntries(), c.listed);
        // The first entry is selected on each entry here: CPU in the first case, 2D Card once that
        // sorts ahead of it. The label checked below follows that selection.
        EXPECT_EQ(page->CategoryCombo()->GetSelection(), 0);
        EXPECT_TRUE(page->CategoryCombo()->IsEnabled());
        for (int id : {IDC_BTN_LOAD, IDC_BTN_SAVE_FILE, IDC_BTN_SAVE_DB})
            EXPECT_TRUE(page->Button(id)->IsEnabled()) << id;
        EXPECT_EQ(page->Text(IDC_LABEL2), c.thisLabel);
        EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "0");
    }
}

// The largest score shown sets the range of all four bars. A CPU bar unit is ten points, so 1200
// gives a range of 120, and the scores 1200, 800 and 500 give 120, 80 and 50.
TEST_F(ResultsPageUi, ShowsTheNeighboursOnOneScale) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    PutDatabase(Cpu(), kExampleDatabase);
    EnterResultsTab();
    EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "4");
    // A neighbour's label has a space after the description; the tooltip for the same record has
    // none.
    EXPECT_EQ(page->Text(IDC_LABEL1), "Fast CPU ");
    EXPECT_EQ(page->Text(IDC_LABEL2), "This CPU");
    EXPECT_EQ(page->Text(IDC_LABEL3), "Slow CPU ");
    // The fourth place is for a loaded file and shows this placeholder until there is one.
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other CPU...");
    for (int id : {IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4})
        EXPECT_EQ(page->Bar(id)->GetRange(), 120) << id;
    EXPECT_EQ(BarValue(IDC_BAR1), 120);
    EXPECT_EQ(BarValue(IDC_BAR2), 80);
    EXPECT_EQ(BarValue(IDC_BAR3), 50);
    EXPECT_EQ(BarValue(IDC_BAR4), 0);
}

TEST_F(ResultsPageUi, ADescriptionThatIsNotUtf8ShowsWithAReplacementCharacter) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    // E9 is followed by a line end instead of the two bytes it announces, so it can't be decoded.
    PutDatabase(Cpu(), "CPU reference scores\r\nFast \xE9\r\n1200\r\n1\r\n2");
    EnterResultsTab();
    EXPECT_EQ(page->Text(IDC_LABEL1).utf8_string(), "Fast \xEF\xBF\xBD ");
}

TEST_F(ResultsPageUi, EachBarWithARecordTellsItsScoreAndWhoseItIsInItsTooltip) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    WriteCurrentScore(CategoryOf(TestKind::Hdd), 700, "Disk", {1, 2});
    PutDatabase(Cpu(), kExampleDatabase);
    EnterResultsTab();
    SelectCategory("CPU");
    const auto tip = [this](int id) { return page->Bar(id)->GetToolTipText(); };
    EXPECT_EQ(tip(IDC_BAR1), "Score: 1200\nFast CPU");
    // The own bar is named after the category, not after the stored description "This machine".
    EXPECT_EQ(tip(IDC_BAR2), "Score: 800\nThis CPU");
    EXPECT_EQ(tip(IDC_BAR3), "Score: 500\nSlow CPU");
    EXPECT_EQ(tip(IDC_BAR4), "");
    // A category without neighbours leaves no tooltip of the one shown before.
    SelectCategory("Hard Disk");
    EXPECT_EQ(tip(IDC_BAR1), "");
    EXPECT_EQ(tip(IDC_BAR2), "Score: 700\nThis Hard Disk");
    EXPECT_EQ(tip(IDC_BAR3), "");
}

// How wide the dark text that a window shows on the screen is, in pixels: what
// the user sees of it, read back from the display server, however the toolkit
// lays the text out or clips it.
int InkWidth(wxWindow* window) {
    // Screen coordinates, because the pixels are read from the root window. Whatever covers the
    // control there would be read instead of it.
    const wxRect frame = window->GetScreenRect();
    Display* display = XOpenDisplay(nullptr);
    // Without a display the width is 0, which fails the caller's check instead of passing it
    // unseen.
    if (!display) return 0;
    XImage* image = XGetImage(display, DefaultRootWindow(display), frame.x, frame.y,
                              static_cast<unsigned>(frame.width),
                              static_cast<unsigned>(frame.height), AllPlanes, ZPixmap);
    // Starts as an empty span, with right below left, so that a window without dark pixels gives
    // 0. A failed XGetImage skips the loop and ends the same way.
    int left = frame.width, right = -1;
    for (int x = 0; image && x < frame.width; ++x)
        for (int y = 0; y < frame.height; ++y) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Takes the pixel as eight bits each of red, green and blue, with blue lowest.
            const unsigned long sum = (pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff);
            // Dark means an average below 100 per channel: black sums to 0 and counts, a mid grey
            // of 128 sums to 384 and doesn't.
            if (sum < 3 * 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    // Both end columns count, so ink from column 10 to column 69 is 60 pixels wide.
    return right < left ? 0 : right - left + 1;
}

// The device count shows whole, from a million records up to the most that a
// database can count; no digit is cut off at the box's edge.
TEST_F(ResultsPageUi, TheDeviceCountShowsEveryDigitOfTheLargestCounts) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    std::string database = "CPU reference scores\r\n";
    // Each round adds one whole record of four lines, which makes a million devices.
    for (int i = 0; i < 1000000; ++i) database += "D\r\n1\r\n1\r\n1\r\n";
    PutDatabase(Cpu(), database);
    // The ink is read from the screen, so the sheet has to be shown, unlike in tests that only
    // query the controls.
    sheet->Show();
    EnterResultsTab();
    auto* count = static_cast<wxTextCtrl*>(page->FindWindow(IDC_DEVICE_COUNT));
    // The second value is the largest 32-bit unsigned number. It is put straight into the control,
    // as a database of that many records would be far too large to write.
    for (const char* shown : {"1000000", "4294967295"}) {
        SCOPED_TRACE(shown);
        if (count->GetValue() != shown) count->ChangeValue(shown);
        // Gives the control time to be painted before its pixels are read back.
        ProcessEventsFor(300);
        EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), shown);
        const int digit = count->GetTextExtent(shown).x / static_cast<int>(strlen(shown));
        // Glyphs don't fill their full advance, so half a digit of slack is allowed. For ten
        // digits of 8 pixels the extent is 80 and the ink must exceed 76; with one digit cut off
        // at most about 72 would remain.
        EXPECT_GT(InkWidth(count), count->GetTextExtent(shown).x - digit / 2);
    }
}

TEST_F(ResultsPageUi, ScoresBeyondSixteenBitsKeepTheirRelativeLengths) {
    WriteCurrentScore(CategoryOf(TestKind::Hdd), 9000000, "Fast disk", {1, 2});
    // A hard disk bar unit is 100 points, so 12000000 and 9000000 become 120000 and 90000. Both
    // are still above 65535, so a bar limited to 16 bits would show them wrong.
    PutDatabase(CategoryOf(TestKind::Hdd), "H\r\nFaster\r\n12000000\r\n1\r\n2");
    EnterResultsTab();
    EXPECT_EQ(page->Bar(IDC_BAR1)->GetRange(), 120000);
    EXPECT_EQ(BarValue(IDC_BAR1), 120000);
    EXPECT_EQ(BarValue(IDC_BAR2), 90000);
}

TEST_F(ResultsPageUi, ScoresBelowOneBarUnitGiveAnEmptyScaleWithoutAsserting) {
    // 999 points don't fill a single unit of a 2D bar and round down to 0. The largest bar value
    // is then 0 as well, so the page has to cope with a scale of no length.
    WriteCurrentScore(CategoryOf(TestKind::Card2D), 999, "Slow card", {1, 2, 3});
    EnterResultsTab();
    for (int id : {IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4}) EXPECT_EQ(BarValue(id), 0) << id;
}

TEST_F(ResultsPageUi, ALoadLastsThroughTabChangesUntilTheCategoryChanges) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    WriteCurrentScore(CategoryOf(TestKind::Fpu), 600, "This machine", {1, 2});
    PutDatabase(Cpu(), kExampleDatabase);
    const std::string saved = folder + "/other.kvr";
    // 2400 is above every score in the database, so loading it doubles the common range from 120
    // to 240.
    WriteResultsFile(saved, Cpu(), 2400, "Friend's CPU", {1, 2});
    EnterResultsTab();

    wxTEST_DIALOG(page->OnLoadAndCompare(), AnswerFileDialog(AnswerFileDialog::Open, saved));
    EXPECT_EQ(page->Text(IDC_LABEL4), "Friend's CPU");
    EXPECT_EQ(page->Bar(IDC_BAR4)->GetRange(), 240);
    EXPECT_EQ(BarValue(IDC_BAR4), 240);
    // The fastest neighbour keeps its value of 120 and now fills half of the longer scale.
    EXPECT_EQ(BarValue(IDC_BAR1), 120);

    // Leaving and coming back reads the files again but keeps both the category and the loaded
    // record.
    EnterResultsTab();
    EXPECT_EQ(page->CategoryCombo()->GetStringSelection(), "CPU");
    EXPECT_EQ(page->Text(IDC_LABEL4), "Friend's CPU");
    EXPECT_EQ(BarValue(IDC_BAR4), 240);

    SelectCategory("FPU");
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other FPU...");
    EXPECT_EQ(BarValue(IDC_BAR4), 0);
    // Returning to CPU doesn't bring the record back: the change to FPU has dropped it for good.
    SelectCategory("CPU");
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other CPU...");
}

TEST_F(ResultsPageUi, ALoadedScoreOfZeroCountsAsNothingLoaded) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    const std::string saved = folder + "/zero.kvr";
    // The file is a valid CPU results file, so it is accepted without a message; only its score of
    // 0 makes it count as nothing.
    WriteResultsFile(saved, Cpu(), 0, "Nothing measured", {0, 0});
    EnterResultsTab();
    wxTEST_DIALOG(page->OnLoadAndCompare(), AnswerFileDialog(AnswerFileDialog::Open, saved));
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other CPU...");
    EXPECT_EQ(BarValue(IDC_BAR4), 0);
    // The range comes from the current score alone, 800 / 10 = 80.
    EXPECT_EQ(page->Bar(IDC_BAR2)->GetRange(), 80);
}

TEST_F(ResultsPageUi, AResultsFileOfAnotherCategoryIsRefused) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    WriteCurrentScore(CategoryOf(TestKind::Fpu), 600, "This machine", {1, 2});
    const std::string saved = folder + "/cpu.kvr";
    WriteResultsFile(saved, Cpu(), 2400, "Friend's CPU", {1, 2});
    EnterResultsTab();
    SelectCategory("FPU");
    // The dialogs are expected in the order given: first the chooser, then the message that
    // refuses the file.
    wxTEST_DIALOG(page->OnLoadAndCompare(), AnswerFileDialog(AnswerFileDialog::Open, saved),
                  ExpectMessage(kWrongCategory, wxICON_STOP));
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other FPU...");
    EXPECT_EQ(BarValue(IDC_BAR4), 0);
}

TEST_F(ResultsPageUi, SaveToFileWritesTheConfirmedRecord) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    EnterResultsTab();
    // A signature line, a heading, the score, the description and the part figures, each ended by
    // CR LF. The percent sign and the backslash must come through unchanged, neither formatted nor
    // escaped.
    const std::string expected =
        "[Kelvo Benchmark CPU results file, the Kelvo Benchmark project.]\r\n"
        "CPU benchmark score:\r\n800\r\nEdited 100% \\ text\r\n1100\r\n500\r\n";
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"mine.kvr", "mine.kvr"}, {"typed", "typed.kvr"}, {"other.txt", "other.txt"}};
    // The name "typed" has no extension and gets .kvr, whereas "other.txt" keeps the one it has.
    for (const auto& c : cases) {
        SaveDialogView view;
        wxTEST_DIALOG(
            page->OnSaveToFile(), AnswerSaveDialog(wxID_OK, "Edited 100% \\ text", &view),
            AnswerFileDialog(AnswerFileDialog::Save, folder + "/" + c.chosen, wxID_OK, "ThisCPU"));
        EXPECT_EQ(view.category, "CPU");
        EXPECT_EQ(view.score, "800");
        EXPECT_EQ(view.description, "This machine");
        EXPECT_EQ(Contents(folder + "/" + c.written), expected) << c.chosen;
    }
    EXPECT_FALSE(fs::exists(folder + "/typed"));
    // The edited description goes only into the saved file; the current score's record keeps its
    // own.
    EXPECT_EQ(ReadCurrentRecord(Cpu())->description, "This machine");
}

TEST_F(ResultsPageUi, AnAddedExtensionAsksBeforeReplacingAFile) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    // The chooser is given "typed", which doesn't exist, so its own overwrite prompt has nothing
    // to ask about. The clash appears only once .kvr is added, and the page has to ask then.
    std::ofstream(folder + "/typed.kvr") << "keep";
    EnterResultsTab();
    const std::string question = folder + "/typed.kvr already exists.\nDo you want to replace it?";
    wxTEST_DIALOG(page->OnSaveToFile(), AnswerSaveDialog(wxID_OK),
                  AnswerFileDialog(AnswerFileDialog::Save, folder + "/typed", wxID_OK, "ThisCPU"),
                  ExpectMessage(question, wxICON_EXCLAMATION, wxID_NO));
    EXPECT_EQ(Contents(folder + "/typed.kvr"), "keep");
    wxTEST_DIALOG(page->OnSaveToFile(), AnswerSaveDialog(wxID_OK),
                  AnswerFileDialog(AnswerFileDialog::Save, folder + "/typed", wxID_OK, "ThisCPU"),
                  ExpectMessage(question, wxICON_EXCLAMATION, wxID_YES));
    EXPECT_NE(Contents(folder + "/typed.kvr"), "keep");
}

TEST_F(ResultsPageUi, EveryCancelWritesNothing) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    PutDatabase(Cpu(), kExampleDatabase);
    EnterResultsTab();
    // Taken after the tab was entered, so that the comparison covers the cancelled actions alone.
    const std::set<std::string> before = FolderFiles();

    wxTEST_DIALOG(page->OnSaveToFile(), AnswerSaveDialog(wxID_CANCEL));
    wxTEST_DIALOG(
        page->OnSaveToFile(), AnswerSaveDialog(wxID_OK),
        AnswerFileDialog(AnswerFileDialog::Save, folder + "/x.kvr", wxID_CANCEL, "ThisCPU"));
    wxTEST_DIALOG(page->OnLoadAndCompare(),
                  AnswerFileDialog(AnswerFileDialog::Open, folder + "/x.kvr", wxID_CANCEL));
    // A No ends the action before the save dialog opens, so no answer for that dialog is listed.
    wxTEST_DIALOG(page->OnSaveToDatabase(), AnswerConfirmation(wxID_NO));
    wxTEST_DIALOG(page->OnSaveToDatabase(), AnswerConfirmation(wxID_YES),
                  AnswerSaveDialog(wxID_CANCEL));

    EXPECT_EQ(FolderFiles(), before);
    EXPECT_EQ(page->Text(IDC_LABEL4), "Other CPU...");
}

TEST_F(ResultsPageUi, SavingToAMissingDatabaseCreatesItAndEachSaveAddsADevice) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    EnterResultsTab();
    EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "0");
    // Saving the same record twice gives two devices; equal records are not merged.
    for (int i = 0; i < 2; ++i)
        wxTEST_DIALOG(page->OnSaveToDatabase(), AnswerConfirmation(wxID_YES),
                      AnswerSaveDialog(wxID_OK));
    // A new database starts with an empty header line. Each record is written with its line end in
    // front, so the file ends without one, like the example database above.
    EXPECT_EQ(Contents(folder + "/CPUDatabase.kvr"),
              "\r\nThis machine\r\n800\r\n1100\r\n500\r\nThis machine\r\n800\r\n1100\r\n500");
    EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "0");  // until the next refresh
    EnterResultsTab();
    EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "2");
}

TEST_F(ResultsPageUi, TheSaveActionsDoNothingWhenTheCurrentScoreHasGone) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    EnterResultsTab();
    // Removed after the page has read it, so the buttons are still enabled and the handlers
    // themselves must notice the loss.
    fs::remove(folder + "/" + Cpu().currentScoreFile);
    const std::set<std::string> before = FolderFiles();
    // Called without an expected dialog, as it returns before it opens one.
    page->OnSaveToFile();
    // Saving to the database asks for confirmation first and looks for the score afterwards, so
    // one dialog does appear.
    wxTEST_DIALOG(page->OnSaveToDatabase(), AnswerConfirmation(wxID_YES));
    EXPECT_EQ(FolderFiles(), before);
    page->RefreshView();
    EXPECT_EQ(page->Text(IDC_DEVICE_COUNT), "0");
    EXPECT_EQ(page->Text(IDC_LABEL1), "");
    // Without a lower neighbour the third label is just the space that follows a description,
    // whereas the first one is wholly empty.
    EXPECT_EQ(page->Text(IDC_LABEL3), " ");
    EXPECT_EQ(BarValue(IDC_BAR2), 0);
}

// A save the user asked for that wrote nothing says where and why; the old
// file stays as it was.
TEST_F(ResultsPageUi, AFailedSaveSaysWhichFileAndWhy) {
    WriteCurrentScore(Cpu(), 800, "This machine", {1100, 500});
    // A folder under the database's name makes the save fail whatever rights the tests run with,
    // which permission bits would not do for root.
    fs::create_directory(folder + "/" + Cpu().databaseFile);
    EnterResultsTab();
    const std::string full = folder + "/full.kvr";
    fs::create_symlink("/dev/full", full);
    wxTEST_DIALOG(page->OnSaveToFile(), AnswerSaveDialog(wxID_OK),
                  AnswerFileDialog(AnswerFileDialog::Save, full, wxID_OK, "ThisCPU"),
                  ExpectMessage("Error saving results file!\n" + full +
                                    ": Is a symbolic link to a device, not to a regular file",
                                wxICON_STOP));
    // The link is still there with its old target, so the save has not put a regular file in its
    // place.
    EXPECT_EQ(fs::read_symlink(full), "/dev/full");
    wxTEST_DIALOG(page->OnSaveToDatabase(), AnswerConfirmation(wxID_YES), AnswerSaveDialog(wxID_OK),
                  ExpectMessage("Error saving to the program's database!\n" + folder + "/" +
                                    Cpu().databaseFile + ": Is a folder, not a regular file",
                                wxICON_STOP));
    // Nothing was written into the folder that stands where the database belongs.
    EXPECT_TRUE(fs::is_empty(folder + "/" + Cpu().databaseFile));
}

}  // namespace
