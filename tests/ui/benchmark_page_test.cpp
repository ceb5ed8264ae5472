// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/bmpbuttn.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/property_sheet_ui.h"
#include "bench/run_state.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "ui_test.h"

namespace {

// Gives each test its own sheet and the Benchmark page inside it. The tests call the page's
// handlers directly and then read the state of the real controls.
class BenchmarkPageUi : public testing::Test {
protected:
    void SetUp() override {
        // Set before the sheet is built, as the tests expect 30 in the settings line and as the
        // progress range of a run.
        g_secondsPerBenchmark = 30;
        sheet = std::make_unique<BenchmarkSheet>();
        page = sheet->BenchmarkPage();
    }
    void TearDown() override {
        // The page belongs to the sheet, so its logic has to be shut down before the reset;
        // afterwards `page` dangles.
        page->Logic().Shutdown();
        sheet.reset();
    }

    std::unique_ptr<BenchmarkSheet> sheet;
    CPropPageBenchmark* page = nullptr;
};

TEST_F(BenchmarkPageUi, SheetHasThreeTabsAndOnlyOkAndCancel) {
    EXPECT_EQ(sheet->GetTitle(), "Kelvo Benchmark");
    wxBookCtrlBase* book = sheet->GetBookCtrl();
    // Fatal, because the page texts read below need the indices 0 to 2 to exist.
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Benchmark");
    EXPECT_EQ(book->GetPageText(1), "Results");
    EXPECT_EQ(book->GetPageText(2), "About");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(sheet->FindWindow(wxID_OK));
    EXPECT_TRUE(sheet->FindWindow(wxID_CANCEL));
    EXPECT_FALSE(sheet->FindWindow(wxID_APPLY));
    EXPECT_FALSE(sheet->FindWindow(wxID_HELP));
    EXPECT_TRUE(sheet->GetIcon().IsOk());
}

TEST_F(BenchmarkPageUi, EnterStartsTheCpuTestOnlyWhileTheBenchmarkTabIsShown) {
    EXPECT_EQ(sheet->GetDefaultItem(), page->Button(PageButton::Cpu));
    sheet->GetBookCtrl()->ChangeSelection(2);
    // ChangeSelection switches the tab without sending events, so the page-changed event is built
    // by hand, with 2 as the new tab and 0 as the old one, and given to the book's handler.
    wxBookCtrlEvent changed(wxEVT_BOOKCTRL_PAGE_CHANGED, sheet->GetBookCtrl()->GetId(), 2, 0);
    changed.SetEventObject(sheet->GetBookCtrl());
    sheet->GetBookCtrl()->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(sheet->GetDefaultItem(), sheet->FindWindow(wxID_OK));
}

TEST_F(BenchmarkPageUi, StartupShowsIdleStateDescriptionsAndSettings) {
    // The startup text ends in a full stop; the one shown after a cancel has none.
    EXPECT_EQ(page->Status()->GetValue(), "No benchmark running.");
    for (PageButton b : {PageButton::Change, PageButton::Cpu, PageButton::Fpu, PageButton::Card2D,
                         PageButton::Hdd})
        EXPECT_TRUE(page->Button(b)->IsEnabled());
    EXPECT_TRUE(page->Button(PageButton::Cpu)->GetBitmap().IsOk());
    ASSERT_EQ(page->List(PageList::Settings)->GetCount(), 2u);
    EXPECT_EQ(page->List(PageList::Settings)->GetString(0), "30 seconds per benchmark.");
    EXPECT_EQ(page->List(PageList::Settings)->GetString(1), "HDD tests will run on partition C: .");
    ASSERT_EQ(page->List(PageList::Hdd)->GetCount(), 1u);
    EXPECT_TRUE(page->List(PageList::Hdd)->GetString(0).StartsWith("[ "));
    EXPECT_EQ(page->List(PageList::Cpu)->GetCount(), page->List(PageList::Fpu)->GetCount());
}

// A description line or a message that is not UTF-8 (a device's name, a path)
// shows with replacement characters; the line keeps its bytes for the
// current-score file.
TEST_F(BenchmarkPageUi, TextsThatAreNotUtf8ShowWithReplacementCharacters) {
    // Emptied first, so that the appended line is at index 0.
    page->ClearList(PageList::Cpu);
    // The byte E9 opens a three-byte UTF-8 sequence, but a space follows, so it shows as U+FFFD,
    // which is EF BF BD in UTF-8.
    page->AppendListLine(PageList::Cpu, "[ Caf\xE9 CPU, 1000 MHz ]");
    EXPECT_EQ(page->List(PageList::Cpu)->GetString(0).utf8_string(),
              "[ Caf\xEF\xBF\xBD CPU, 1000 MHz ]");
    EXPECT_EQ(page->ListLine(PageList::Cpu, 0), "[ Caf\xE9 CPU, 1000 MHz ]");

    // FF can't occur anywhere in UTF-8, so it is replaced in the status text and in the message
    // box too.
    page->SetStatusText("Testing /media/\xFF");
    EXPECT_EQ(page->Status()->GetValue().utf8_string(), "Testing /media/\xEF\xBF\xBD");
    wxTEST_DIALOG(page->ShowExclamation("Error creating test file!\n/media/\xFF/testfile.tmp"),
                  ExpectMessage(wxString::FromUTF8("Error creating test file!\n/media/"
                                                   "\xEF\xBF\xBD/testfile.tmp"),
                                wxICON_EXCLAMATION));
}

TEST_F(BenchmarkPageUi, ACpuRunLocksTheOtherButtonsAndItsOwnButtonCancels) {
    // The first press starts the run; the same call further down, made while it runs, cancels it.
    page->OnTestButton(TestKind::Cpu);
    EXPECT_TRUE(page->Button(PageButton::Cpu)->IsEnabled());
    for (PageButton b : {PageButton::Change, PageButton::Fpu, PageButton::Card2D, PageButton::Hdd})
        EXPECT_FALSE(page->Button(b)->IsEnabled());
    EXPECT_EQ(page->Status()->GetValue(), "Running CPU tests, 2 threads...");
    EXPECT_EQ(page->Progress()->GetRange(), 30);
    EXPECT_EQ(page->Progress()->GetValue(), 1);
    EXPECT_TRUE(page->IsTimerRunning(TIMER_BENCH_END));
    EXPECT_TRUE(page->IsTimerRunning(TIMER_PROGRESS));
    // A CPU run leaves the phase timer off, whereas the 2D run in the next test needs it.
    EXPECT_FALSE(page->IsTimerRunning(TIMER_PHASE));

    bool disabledDuringBox = false;
    // The state during the box can only be read from inside it, since OnTestButton returns after
    // the box has closed. OnInvoked is const, so the finding goes out through a pointer.
    struct Probe : ExpectMessage {
        Probe(CPropPageBenchmark* p, bool* seen)
            : ExpectMessage("CPU test was cancelled.", wxICON_EXCLAMATION), page(p), seen(seen) {}
        int OnInvoked(wxMessageDialog* dialog) const override {
            // While the box is open the bar and the other buttons keep their state.
            *seen =
                !page->Button(PageButton::Fpu)->IsEnabled() && page->Progress()->GetValue() == 1;
            return ExpectMessage::OnInvoked(dialog);
        }
        CPropPageBenchmark* page;
        bool* seen;
    };
    wxTEST_DIALOG(page->OnTestButton(TestKind::Cpu), Probe(page, &disabledDuringBox));
    // Also fails if the box never opened, because the flag starts as false.
    EXPECT_TRUE(disabledDuringBox);
    EXPECT_EQ(page->Status()->GetValue(), "No benchmark running");
    EXPECT_EQ(page->Progress()->GetValue(), 0);
    for (PageButton b : {PageButton::Change, PageButton::Fpu, PageButton::Card2D, PageButton::Hdd})
        EXPECT_TRUE(page->Button(b)->IsEnabled());
    EXPECT_FALSE(page->IsTimerRunning(TIMER_BENCH_END));
}

TEST_F(BenchmarkPageUi, ATwoDRunShowsItsTestWindowAndACancelHidesIt) {
    page->OnTestButton(TestKind::Card2D);
    ASSERT_TRUE(g_testWindow);
    EXPECT_TRUE(g_testWindow->IsShown());
    EXPECT_TRUE(page->IsTimerRunning(TIMER_PHASE));
    // Kept before the cancel, so that the last check looks at the same window whatever
    // g_testWindow holds by then.
    const platform::TestWindowHandle window = g_testWindow;
    wxTEST_DIALOG(page->OnTestButton(TestKind::Card2D),
                  ExpectMessage("2D test was cancelled.", wxICON_EXCLAMATION));
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(page->IsTimerRunning(TIMER_PHASE));
}

TEST_F(BenchmarkPageUi, AZeroSecondRangeNeitherAssertsNorShowsMoreThanFull) {
    page->SetProgressRange(0);
    page->SetProgressPosition(0);
    EXPECT_EQ(page->Progress()->GetValue(), 0);
    // With a maximum of zero, position 5 has to show as a full bar. The check compares with the
    // gauge's own range, so it doesn't depend on the range the page picks for zero.
    page->SetProgressPosition(5);
    EXPECT_EQ(page->Progress()->GetValue(), page->Progress()->GetRange());
    page->SetProgressRange(12);
    // 15 is beyond the maximum of 12 and is cut to 12.
    page->SetProgressPosition(15);
    EXPECT_EQ(page->Progress()->GetValue(), 12);
}

}  // namespace
