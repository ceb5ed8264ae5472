// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_dlg_ui.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "bench/run_length.h"
#include "settings/partition_choices.h"
#include "widgets/control_width.h"
#include "widgets/message_boxes.h"
#include "widgets/shown_text.h"
#include "widgets/translate.h"

namespace {

// Lays out the settings dialog, fills it when it is initialised and hands back the duration and
// partition through two public members. Those members are overwritten only when OK finds a valid
// duration, so a refused entry leaves both as they were. The edit holds the number that counts;
// the arrows' position follows it within their narrower range and stands in when the text is no
// number.
constexpr char kNotANumber[] =
    wxTRANSLATE("Please enter the duration as a whole number of seconds.");
// TRANSLATORS: %u is the longest run length, 65535.
constexpr char kTooLong[] = wxTRANSLATE("Please enter a duration of at most %u seconds.");

// The edit's text as an unsigned 32-bit number, for the arrows to step from.
std::optional<std::uint32_t> ShownSeconds(const wxString& text) {
    const auto value =
        ParseWholeNumber(text.utf8_string(), std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// Clamps before the cast to int, so a typed 4000000000 becomes 3600 and not a negative number. The
// sums that OnDurationSpin passes are at least 2, so none wraps round to a huge unsigned value.
int ClampedToSteps(std::uint64_t seconds) {
    return static_cast<int>(std::clamp<std::uint64_t>(seconds, CSettingsDlg::kShortestStep,
                                                      CSettingsDlg::kLongestStep));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CSettingsDlg::OnInitDialog)
    EVT_BUTTON(wxID_OK, CSettingsDlg::OnOK)
    EVT_BUTTON(IDC_BTN_DEFAULTS, CSettingsDlg::OnResetDefaults)
    EVT_SPIN_UP(IDC_DURATION_SPIN, CSettingsDlg::OnDurationSpin)
    EVT_SPIN_DOWN(IDC_DURATION_SPIN, CSettingsDlg::OnDurationSpin)
    EVT_TEXT(IDC_DURATION, CSettingsDlg::OnDurationText)
wxEND_EVENT_TABLE()
    // clang-format on

    CSettingsDlg::CSettingsDlg(wxWindow* parent, DriveSource drives)
    : wxDialog(parent, wxID_ANY, _("Benchmark Settings")), m_drives(std::move(drives)) {
    // Dialog units grow with the dialog's font, so the layout keeps its proportions. The axis that
    // is not wanted is passed as 0.
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    const int margin = du(7, 0).x;
    const int gap = du(3, 0).x;

    // Created in tab order: the buttons first, then the fields in the groups.
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    auto* defaults = new wxButton(this, IDC_BTN_DEFAULTS, _("Reset to defaults"));
    ok->SetDefault();

    auto* general = new wxStaticBoxSizer(
        new wxStaticBox(this, IDC_GENERAL_GROUP, _("General settings")), wxHORIZONTAL);
    wxStaticBox* generalBox = general->GetStaticBox();
    auto* durationLabel =
        new wxStaticText(generalBox, IDC_DURATION_LABEL, _("Benchmark duration:"));
    // The validator keeps other characters from being typed but has no variable bound to it. The
    // two Transfer methods move the value, and an empty edit still has to be caught on OK.
    m_editDuration =
        new wxTextCtrl(generalBox, IDC_DURATION, wxEmptyString, wxDefaultPosition,
                       wxSize(du(50, 0).x, -1), wxTE_CENTRE, wxTextValidator(wxFILTER_DIGITS));
    m_spinDuration = new wxSpinButton(generalBox, IDC_DURATION_SPIN, wxDefaultPosition,
                                      wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // Set before a position is given, since the control would cut a position outside its range.
    m_spinDuration->SetRange(kShortestStep, kLongestStep);
    auto* secondsLabel = new wxStaticText(generalBox, IDC_SECONDS_LABEL, _("seconds."));
    general->Add(durationLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    general->Add(m_editDuration, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    general->Add(m_spinDuration, 0, wxALIGN_CENTER_VERTICAL);
    general->Add(secondsLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    general->AddStretchSpacer();

    // The partition stands at the foot of a group that leaves room above it.
    auto* perBenchmark = new wxStaticBoxSizer(
        new wxStaticBox(this, IDC_PER_BENCHMARK_GROUP, _("Per benchmark settings")), wxVERTICAL);
    wxStaticBox* perBenchmarkBox = perBenchmark->GetStaticBox();
    auto* partitionLabel =
        new wxStaticText(perBenchmarkBox, IDC_PARTITION_LABEL, _("Partition for HDD tests:"));
    // The control sorts its entries itself, so an index into the vector from PartitionEntries need
    // not be an index into this list.
    m_comboPartition = new wxChoice(perBenchmarkBox, IDC_PARTITION, wxDefaultPosition,
                                    wxDefaultSize, 0, nullptr, wxCB_SORT);
    AtLeastWide(m_comboPartition, du(92, 0).x);
    auto* partitionRow = new wxBoxSizer(wxHORIZONTAL);
    partitionRow->Add(partitionLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    partitionRow->Add(m_comboPartition, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    perBenchmark->AddSpacer(du(0, 130).y);
    perBenchmark->Add(partitionRow, 0, wxBOTTOM, gap);

    for (wxButton* button : {ok, cancel}) AtLeastWide(button, du(35, 0).x);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddSpacer(du(10, 0).x);
    buttons->Add(ok);
    buttons->AddStretchSpacer();
    buttons->Add(cancel);
    buttons->AddSpacer(du(15, 0).x);
    buttons->Add(defaults);
    buttons->AddSpacer(du(6, 0).x);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
    top->Add(perBenchmark, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
    top->Add(buttons, 0, wxEXPAND | wxALL, margin);
    top->SetMinSize(wxSize(du(262, 0).x, -1));
    // The partition list is still empty here, so OnInitDialog fits the dialog once more after
    // filling it.
    SetSizerAndFit(top);
    ok->SetFocus();
}

// The event is not skipped, so the base class does not transfer the data and the call is made
// here. It runs before the list has entries: it sets the duration, while the partition is selected
// at the end.
void CSettingsDlg::OnInitDialog(wxInitDialogEvent&) {
    TransferDataToWindow();
    for (const std::string& entry : PartitionEntries(m_drives()))
        m_comboPartition->Append(ShownText(entry));
    AtLeastWide(m_comboPartition, ConvertDialogToPixels(wxSize(92, 0)).x);
    // The new entries can have widened the list, so the dialog's size and its minimum are taken
    // again.
    GetSizer()->SetSizeHints(this);
    // The box opens on drive C, whichever partition was chosen before.
    SelectEntryBeginning("C");
}

bool CSettingsDlg::TransferDataToWindow() {
    ShowDuration(m_duration);
    m_comboPartition->SetStringSelection(ShownText(m_partition));
    // An empty m_partition means that no entry is selected, so an earlier selection must be
    // removed explicitly.
    if (m_partition.empty()) m_comboPartition->SetSelection(wxNOT_FOUND);
    return true;
}

// Both members are written after the check alone. On a refusal the edit gets the focus with its
// text selected, so the next digit typed replaces the wrong entry.
bool CSettingsDlg::TransferDataFromWindow() {
    const RunLengthReading reading = ReadRunLength(m_editDuration->GetValue().utf8_string());
    if (!reading.seconds) {
        const wxString message =
            reading.tooLong
                ? wxString::Format(_(kTooLong), static_cast<unsigned>(kRunLengthSeconds.most))
                : _(kNotANumber);
        ShowMessageBox(message, wxOK | wxICON_EXCLAMATION, this);
        m_editDuration->SetFocus();
        m_editDuration->SelectAll();
        return false;
    }
    m_duration = *reading.seconds;
    m_partition = m_comboPartition->GetStringSelection().utf8_string();
    return true;
}

// Takes the place of the base class's OK handling. A refused duration returns early and keeps the
// dialog open; the short-run warning merely informs, and the dialog closes after it.
void CSettingsDlg::OnOK(wxCommandEvent&) {
    if (!TransferDataFromWindow()) return;
    if (IsInformalRunLength(m_duration))
        ShowMessageBox(_(kShortRunWarning), wxOK | wxICON_EXCLAMATION, this);
    // Also answers for a dialog that is shown without a modal loop.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

// Changes the controls alone. The members follow on OK, so Cancel still drops the reset.
void CSettingsDlg::OnResetDefaults(wxCommandEvent&) {
    ShowDuration(kDefaultRunLength);
    SelectEntryBeginning("C");
}

// An arrow steps from the number in the edit, taken into the arrows' range.
void CSettingsDlg::OnDurationSpin(wxSpinEvent& event) {
    // With an empty edit the arrows' own position is the number to step from.
    const std::uint32_t shown =
        ShownSeconds(m_editDuration->GetValue()).value_or(m_spinDuration->GetValue());
    const int step = event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1;
    // The inner clamp brings the typed number into range before the step, the outer one holds the
    // result there: 5000 stepped down gives 3599, 1 stepped up gives 4, and 3600 stepped up stays
    // 3600.
    const int next = ClampedToSteps(ClampedToSteps(shown) + step);
    ShowDuration(static_cast<std::uint32_t>(next));
    event.SetPosition(next);
}

// Keeps the arrows level with typing. A typed 7200 stays in the edit while the arrows stand at
// 3600; text that is no number leaves them where they were.
void CSettingsDlg::OnDurationText(wxCommandEvent&) {
    if (const auto seconds = ShownSeconds(m_editDuration->GetValue()))
        m_spinDuration->SetValue(ClampedToSteps(*seconds));
}

// ChangeValue sends no text event, unlike SetValue, so OnDurationText does not run and the arrows
// have to be set here as well.
void CSettingsDlg::ShowDuration(std::uint32_t seconds) {
    m_editDuration->ChangeValue(wxString::Format("%u", seconds));
    m_spinDuration->SetValue(ClampedToSteps(seconds));
}

// Reads the entries back from the control, because the index must be the one in its sorted order.
// When nothing matches, the selection stays as it is.
void CSettingsDlg::SelectEntryBeginning(const std::string& text) {
    std::vector<std::string> entries;
    for (const wxString& entry : m_comboPartition->GetStrings())
        entries.push_back(entry.utf8_string());
    const int index = FindEntryBeginning(entries, text);
    if (index >= 0) m_comboPartition->SetSelection(index);
}
