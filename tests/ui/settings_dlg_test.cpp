// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>

#include "bench/description_lines.h"
#include "bench/run_state.h"
#include "settings/change_command_ui.h"
#include "settings/settings_dlg_ui.h"
#include "support/recording_view.h"
#include "ui_test.h"

namespace {

// Drives the settings dialog without a user. A fixture builds it on an invented list of drives,
// sends events to its controls and compares the fields, the return code and the stored values.
// Open must run first, because the other helpers go through the dialog it creates. Two tests use
// real keys and clicks through the display server, so they show the window and wait for events to
// arrive. The last test goes through the Change command instead, where a modal expectation stands
// in for the user and the result is read from global run settings.
const char kWarning[] =
    "Results obtained in less than 30 seconds\nshould be informally-only.\nYou are advised not to "
    "save them.";
// Used both for the text shown in the list and for the value stored in m_partition, since the
// dialog stores the chosen entry whole.
const char kEntryC[] = "C: \"/home/ann\" [ext4]";
const char kEntryD[] = "D: \"/media/ann/USB\" [vfat]";

// The iso9660 drive sits between the other two, so finding D at index 1 proves that the dialog
// skips it.
std::vector<platform::Drive> TwoOfferedDrives() {
    return {
        {'C', "/home/ann", "ext4"}, {'E', "/mnt/disc", "iso9660"}, {'D', "/media/ann/USB", "vfat"}};
}

std::vector<platform::Drive> NoDriveC() { return {{'D', "/media/ann/USB", "vfat"}}; }

class SettingsDlgTest : public testing::Test {
protected:
    // The duration has to be set before InitDialog, which carries it into the text field. A second
    // call in the same test replaces the previous dialog, so nothing typed or chosen earlier
    // remains.
    void Open(std::uint32_t duration, CSettingsDlg::DriveSource drives = TwoOfferedDrives) {
        dialog = std::make_unique<CSettingsDlg>(nullptr, std::move(drives));
        dialog->m_duration = duration;
        dialog->InitDialog();
    }
    void TearDown() override {
        // A top-level window is destroyed later, when pending events are processed. release()
        // gives up ownership first, or the unique_ptr would delete the same window again.
        if (dialog) dialog.release()->Destroy();
        ProcessPendingEvents();
    }

    template <class T>
    T* Control(int id) const {
        // Gives null for an unknown id as well as for a control of another type, so one
        // ASSERT_TRUE on the result checks both.
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }
    wxTextCtrl* Duration() const { return Control<wxTextCtrl>(IDC_DURATION); }
    wxChoice* Partition() const { return Control<wxChoice>(IDC_PARTITION); }
    std::string Shown() const { return Duration()->GetValue().utf8_string(); }
    std::string Selected() const { return Partition()->GetStringSelection().utf8_string(); }

    // The event goes straight to the handlers and the native arrows do not move, so any change in
    // the text is the dialog's own work.
    void Spin(wxEventType direction, int times = 1) {
        wxSpinButton* spin = Control<wxSpinButton>(IDC_DURATION_SPIN);
        for (int i = 0; i < times; ++i) {
            wxSpinEvent event(direction, IDC_DURATION_SPIN);
            event.SetEventObject(spin);
            spin->GetEventHandler()->ProcessEvent(event);
        }
    }
    // The handlers finish before this returns. A message box they raise therefore opens inside the
    // call, which is why such clicks are wrapped in wxTEST_DIALOG.
    void Click(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    // SetValue replaces the whole text and, unlike ChangeValue, sends a text event.
    void Type(const char* text) { Duration()->SetValue(text); }

    std::unique_ptr<CSettingsDlg> dialog;
};

TEST_F(SettingsDlgTest, HoldsEveryControlOfTheTemplate) {
    Open(30);
    EXPECT_EQ(dialog->GetTitle(), "Benchmark Settings");
    const struct {
        int id;
        const char* text;
    } labelled[] = {{wxID_OK, "OK"},
                    {wxID_CANCEL, "Cancel"},
                    {IDC_BTN_DEFAULTS, "Reset to defaults"},
                    {1043, "General settings"},
                    {1044, "Benchmark duration:"},
                    {1033, "seconds."},
                    {1047, "Per benchmark settings"},
                    {1049, "Partition for HDD tests:"}};
    for (const auto& control : labelled) {
        wxWindow* window = dialog->FindWindow(control.id);
        // Stops here when a control is missing, as the next line would dereference null.
        ASSERT_TRUE(window) << control.id;
        EXPECT_EQ(window->GetLabel(), control.text);
    }
    // Comparing with literal numbers makes a renumbered constant fail here.
    EXPECT_EQ(IDC_DURATION, 1045);
    EXPECT_EQ(IDC_DURATION_SPIN, 1046);
    EXPECT_EQ(IDC_PARTITION, 1050);
    ASSERT_TRUE(Duration());
    ASSERT_TRUE(Partition());
    ASSERT_TRUE(Control<wxSpinButton>(IDC_DURATION_SPIN));
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));

    // Laid out unclipped: every control gets at least its best size.
    dialog->Layout();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (int id : {int(wxID_OK), int(wxID_CANCEL), int(IDC_BTN_DEFAULTS), 1044, 1033, 1049,
                   int(IDC_DURATION_SPIN), int(IDC_PARTITION)}) {
        const wxWindow* window = dialog->FindWindow(id);
        EXPECT_GE(window->GetSize().x, window->GetBestSize().x) << id;
        EXPECT_GE(window->GetSize().y, window->GetBestSize().y) << id;
    }
}

// Real key presses in the shown dialog: OK has the focus first, then Tab takes
// it through the buttons and the fields in the order of the template, and round.
TEST_F(SettingsDlgTest, FocusStartsOnOkAndTabFollowsTheTemplatesOrder) {
    Open(30);
    dialog->Show();
    PointAt(dialog.get());
    const auto focused = [] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus ? focus->GetId() : wxID_NONE;
    };
    std::vector<int> order{focused()};
    // One entry was taken before any Tab, so six presses give seven entries, the last back on OK.
    for (int i = 0; i < 6; ++i) {
        PressKey(WXK_TAB);
        order.push_back(focused());
    }
    // wx cannot name the focus inside the native partition box (it answers
    // none there); the box is the one tab stop not named otherwise.
    EXPECT_EQ(order, (std::vector<int>{wxID_OK, wxID_CANCEL, IDC_BTN_DEFAULTS, IDC_DURATION,
                                       IDC_DURATION_SPIN, wxID_NONE, wxID_OK}));
    PointAway();
}

TEST_F(SettingsDlgTest, ArrowsStepOneSecondWithinThreeTo3600WithoutWrapping) {
    Open(45);
    EXPECT_EQ(Shown(), "45");
    Spin(wxEVT_SPIN_UP);
    EXPECT_EQ(Shown(), "46");
    Spin(wxEVT_SPIN_DOWN, 2);
    EXPECT_EQ(Shown(), "44");

    // Steps start from the typed text, not from the last arrow value of 44: 5 goes to 4, then 3,
    // and the other three steps change nothing.
    Type("5");
    Spin(wxEVT_SPIN_DOWN, 5);
    EXPECT_EQ(Shown(), "3");
    Type("3598");
    Spin(wxEVT_SPIN_UP, 5);
    EXPECT_EQ(Shown(), "3600");
    EXPECT_EQ(Control<wxSpinButton>(IDC_DURATION_SPIN)->GetValue(), 3600);

    // Plain digits from 1000 on; a typed value beyond the range steps from its end.
    Type("999");
    Spin(wxEVT_SPIN_UP);
    EXPECT_EQ(Shown(), "1000");
    // 70000 is first brought down to 3600, and the step then gives 3599.
    Type("70000");
    Spin(wxEVT_SPIN_DOWN);
    EXPECT_EQ(Shown(), "3599");
}

// Real clicks on the arrows, through the display server: the native control
// steps once per click and stops at its ends.
TEST_F(SettingsDlgTest, ClickedArrowsStepOnceAndStopAtTheEnds) {
    Open(3599);
    PointAway();
    dialog->Show();
    // The window needs time to appear and be laid out before its screen position is read.
    ProcessEventsFor(100);
    const wxRect arrows = Control<wxSpinButton>(IDC_DURATION_SPIN)->GetScreenRect();
    const auto click = [&arrows](bool up) {
        wxUIActionSimulator simulator;
        // The arrows lie side by side with up on the right. A quarter of the width in from either
        // edge is the middle of that arrow.
        const int x =
            up ? arrows.GetRight() - arrows.width / 4 : arrows.GetLeft() + arrows.width / 4;
        simulator.MouseMove(x, arrows.GetTop() + arrows.height / 2);
        ProcessEventsFor(50);
        simulator.MouseClick();
        ProcessEventsFor(50);
    };
    click(true);
    EXPECT_EQ(Shown(), "3600");
    click(true);
    EXPECT_EQ(Shown(), "3600");
    click(false);
    EXPECT_EQ(Shown(), "3599");
    // Also shows that the native control follows typed text: still at 3599, two clicks down would
    // give 3597 instead of 3.
    Type("4");
    click(false);
    click(false);
    EXPECT_EQ(Shown(), "3");
}

struct ConfirmCase {
    const char* typed;
    bool warns;
    std::uint32_t stored;
};

class ConfirmTest : public SettingsDlgTest, public testing::WithParamInterface<ConfirmCase> {};

// The limit itself does not warn: 29 does, 30 does not. Where no box is expected, one that opens
// anyway fails the test through the guard in the test program's main.
TEST_P(ConfirmTest, OkWarnsBelowThirtySecondsAndClosesInAnyCase) {
    Open(45);
    Type(GetParam().typed);
    if (GetParam().warns) {
        wxTEST_DIALOG(Click(wxID_OK), ExpectMessage(kWarning, wxICON_EXCLAMATION));
    } else {
        Click(wxID_OK);
    }
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->m_duration, GetParam().stored);
}

// Typing allows more than the arrows do: 0 lies below their lower end of 3 and 65535 above their
// upper end of 3600, yet both are stored unchanged.
INSTANTIATE_TEST_SUITE_P(Durations, ConfirmTest,
                         testing::Values(ConfirmCase{"29", true, 29}, ConfirmCase{"30", false, 30},
                                         ConfirmCase{"0", true, 0}, ConfirmCase{"10", true, 10},
                                         ConfirmCase{"1000", false, 1000},
                                         ConfirmCase{"65535", false, 65535}));

// What the dialog cannot take is reported once, and the dialog stays open
// with the text as typed, as the command line refuses the same --seconds.
TEST_F(SettingsDlgTest, ADurationThatIsNoRunLengthIsReportedOnceAndKeepsTheDialogOpen) {
    const char kNoNumber[] = "Please enter the duration as a whole number of seconds.";
    const char kTooLong[] = "Please enter a duration of at most 65535 seconds.";
    // The last number is too large even for 64 bits, and must still be reported as too long, not
    // as no number.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"", kNoNumber},     {"12a", kNoNumber},  {"-1", kNoNumber},
                 {"65536", kTooLong}, {"70000", kTooLong}, {"99999999999999999999999", kTooLong}};
    for (const auto& c : cases) {
        Open(45);
        Type(c.typed);
        wxTEST_DIALOG(Click(wxID_OK), ExpectMessage(c.message, wxICON_EXCLAMATION));
        // Zero is the return code of a dialog that has not been closed by a button. Each case
        // opens a new dialog, so no earlier code can show here.
        EXPECT_EQ(dialog->GetReturnCode(), 0) << c.typed;
        EXPECT_EQ(dialog->m_duration, 45u);
        EXPECT_EQ(Shown(), c.typed);
    }
}

TEST_F(SettingsDlgTest, OffersTheDiskPartitionsAndOpensOnDriveC) {
    Open(30);
    ASSERT_EQ(Partition()->GetCount(), 2u);
    EXPECT_EQ(Partition()->GetString(0), kEntryC);
    EXPECT_EQ(Partition()->GetString(1), kEntryD);
    EXPECT_EQ(Selected(), kEntryC);

    // SetSelection sends no event, so the dialog has to read the choice from the control itself.
    Partition()->SetSelection(1);
    Click(wxID_OK);
    EXPECT_EQ(dialog->m_partition, kEntryD);

    // Reopened after D was chosen: C again.
    Open(30);
    EXPECT_EQ(Selected(), kEntryC);
    Click(wxID_OK);
    EXPECT_EQ(dialog->m_partition, kEntryC);
}

// A mount point that is not UTF-8 still names its drive: shown with a
// replacement character, selected and chosen as any other.
TEST_F(SettingsDlgTest, APartitionPathThatIsNotUtf8ShowsWithAReplacementCharacter) {
    Open(30, [] {
        // Each invalid byte is replaced separately: the two in D's path show as two replacement
        // characters.
        return std::vector<platform::Drive>{{'C', "/home/ann\xE9", "ext4"},
                                            {'D', "/media/\xFF\xFE", "vfat"}};
    });
    ASSERT_EQ(Partition()->GetCount(), 2u);
    EXPECT_EQ(Partition()->GetString(0).utf8_string(), "C: \"/home/ann\xEF\xBF\xBD\" [ext4]");
    EXPECT_EQ(Partition()->GetString(1).utf8_string(),
              "D: \"/media/\xEF\xBF\xBD\xEF\xBF\xBD\" [vfat]");
    EXPECT_EQ(Partition()->GetSelection(), 0);
    Partition()->SetSelection(1);
    Click(wxID_OK);
    ASSERT_FALSE(dialog->m_partition.empty());
    EXPECT_EQ(dialog->m_partition[0], 'D');
}

// No other drive is picked in place of C, and OK then stores an empty partition.
TEST_F(SettingsDlgTest, WithoutDriveCNothingIsSelected) {
    Open(30, NoDriveC);
    EXPECT_EQ(Partition()->GetSelection(), wxNOT_FOUND);
    Click(wxID_OK);
    EXPECT_EQ(dialog->m_partition, "");
}

TEST_F(SettingsDlgTest, ResetPutsThirtySecondsAndDriveCBack) {
    Open(45);
    Type("500");
    Partition()->SetSelection(1);
    Click(IDC_BTN_DEFAULTS);
    EXPECT_EQ(Shown(), "30");
    EXPECT_EQ(Selected(), kEntryC);

    // Without C the reset still sets the duration, but leaves the chosen partition as it was.
    Open(45, NoDriveC);
    Partition()->SetSelection(0);
    Click(IDC_BTN_DEFAULTS);
    EXPECT_EQ(Shown(), "30");
    EXPECT_EQ(Selected(), kEntryD);
}

// The Change command opens the dialog on the run length and stores its answer.
class ExpectSettings : public wxExpectModalBase<CSettingsDlg, ExpectSettings> {
public:
    ExpectSettings(std::uint32_t expected, std::uint32_t typed, int answer)
        : expected_(expected), typed_(typed), answer_(answer) {}

protected:
    // Runs in place of showing the dialog, and the returned value becomes the result of ShowModal.
    // Writing m_duration directly bypasses the check behind the OK button, so a value such as
    // 70000 can reach the command.
    int OnInvoked(CSettingsDlg* dialog) const override {
        EXPECT_EQ(dialog->m_duration, expected_);
        EXPECT_EQ(dialog->m_partition, "");
        dialog->m_duration = typed_;
        return answer_;
    }

private:
    std::uint32_t expected_, typed_;
    int answer_;
};

TEST(ChangeCommand, RunsTheDialogOnTheRunLengthAndAppliesItsAnswer) {
    RecordingView view;
    g_secondsPerBenchmark = 45;
    g_hddPartition = 'C';
    g_hddRuns = 1;
    view.AppendListLine(PageList::Hdd, "[ 1 MB Partition ]");
    view.AppendListLine(PageList::Hdd, "Result: 1");

    // The dialog holds 10 when it is cancelled, but neither the run length nor the old HDD lines
    // may change.
    wxTEST_DIALOG(RunChangeCommand(nullptr, view), ExpectSettings(45, 10, wxID_CANCEL));
    EXPECT_EQ(g_secondsPerBenchmark, 45);
    EXPECT_EQ(view.Lines(PageList::Hdd).size(), 2u);
    EXPECT_EQ(view.Lines(PageList::Settings)[0], "45 seconds per benchmark.");

    wxTEST_DIALOG(RunChangeCommand(nullptr, view), ExpectSettings(45, 70000, wxID_OK));
    // 70000 is limited to the largest 16-bit value; wrapping round would have left 4464. The empty
    // partition keeps drive C, while the run count and old results are cleared.
    EXPECT_EQ(g_secondsPerBenchmark, 65535);
    EXPECT_EQ(g_hddPartition, 'C');
    EXPECT_EQ(g_hddRuns, 0);
    EXPECT_EQ(view.Lines(PageList::Hdd), std::vector<std::string>{PartitionLine('C')});
    EXPECT_EQ(view.Lines(PageList::Settings),
              (std::vector<std::string>{"65535 seconds per benchmark.",
                                        "HDD tests will run on partition C: ."}));
    // The global outlives this test and would otherwise reach later ones in the same process.
    g_secondsPerBenchmark = 30;
}

}  // namespace
