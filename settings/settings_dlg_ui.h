// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/drive_table.h"

class wxChoice;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

enum SettingsDlgIds {
    IDC_SECONDS_LABEL = 1033,
    IDC_GENERAL_GROUP = 1043,
    IDC_DURATION_LABEL = 1044,
    IDC_DURATION = 1045,
    IDC_DURATION_SPIN = 1046,
    IDC_PER_BENCHMARK_GROUP = 1047,
    IDC_BTN_DEFAULTS = 1048,
    IDC_PARTITION_LABEL = 1049,
    IDC_PARTITION = 1050,
};

// The run length and the hard-disk test's partition. The duration's arrows
// step within 3..3600 seconds; a number typed outside that range still counts,
// up to the longest run length, and OK refuses a longer one.
class CSettingsDlg : public wxDialog {
public:
    // The drives the partition list offers from, replaceable in tests.
    using DriveSource = std::function<std::vector<platform::Drive>()>;

    explicit CSettingsDlg(wxWindow* parent, DriveSource drives = platform::ExistingDrives);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    static constexpr int kShortestStep = 3;
    static constexpr int kLongestStep = 3600;

    std::uint32_t m_duration = 0;  // seconds
    std::string m_partition;       // the selected entry, empty when none is

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnResetDefaults(wxCommandEvent& event);
    void OnDurationSpin(wxSpinEvent& event);
    void OnDurationText(wxCommandEvent& event);

    void ShowDuration(std::uint32_t seconds);
    void SelectEntryBeginning(const std::string& text);

    DriveSource m_drives;
    wxChoice* m_comboPartition = nullptr;
    wxTextCtrl* m_editDuration = nullptr;
    wxSpinButton* m_spinDuration = nullptr;

    wxDECLARE_EVENT_TABLE();
};
