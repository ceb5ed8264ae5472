// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxCommandEvent;
class wxTextCtrl;

enum SaveResultsDlgIds {
    IDD_SAVE_RESULTS = 145,
    IDC_SAVE_CATEGORY = 1055,
    IDC_SAVE_DESCRIPTION = 1056,
    IDC_SAVE_SCORE = 1057,
};

// Shows the score about to be saved and lets the user confirm or edit the
// device description that goes with it. "Save..." is the dialog's OK.
class CSaveResultsDlg : public wxDialog {
public:
    explicit CSaveResultsDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    std::string m_category;
    std::string m_description;
    std::uint32_t m_score = 0;

private:
    wxTextCtrl* Field(int id) const;
    void OnDescriptionText(wxCommandEvent& event);

    wxString m_shownDescription;  // the description field's text after the last edit
};
