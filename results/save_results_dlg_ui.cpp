#include "results/save_results_dlg_ui.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "results/line_limit.h"
#include "results/text_fields_ui.h"

CSaveResultsDlg::CSaveResultsDlg(wxWindow* parent)
    : wxDialog(parent, IDD_SAVE_RESULTS, "Save benchmark results...", wxDefaultPosition,
               wxDefaultSize, wxCAPTION) {
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    const int gap = du(3, 0).x;

    // Created in tab order: "Save..." is the first tab stop and gets the focus.
    auto* save = new wxButton(this, wxID_OK, "Save...");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    save->SetDefault();
    for (wxButton* button : {save, cancel}) button->SetMinSize(wxSize(du(50, 0).x, -1));

    // The borderless category name and "description:" read as one phrase.
    auto* category = new NoTabStopField(this, IDC_SAVE_CATEGORY, wxTE_RIGHT | wxBORDER_NONE,
                                        wxSize(du(60, 0).x, -1));
    category->SetBackgroundColour(GetBackgroundColour());
    auto* descriptionLabel = new wxStaticText(this, wxID_ANY, "description:");
    auto* description = new wxTextCtrl(this, IDC_SAVE_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                       wxSize(du(126, 0).x, -1));
    description->SetMaxLength(kMaxLineText);
    auto* scoreLabel = new wxStaticText(this, wxID_ANY, "Score:");
    auto* score = new NoTabStopField(this, IDC_SAVE_SCORE, wxTE_CENTRE, wxSize(du(77, 0).x, -1));

    auto* fields = new wxFlexGridSizer(3, du(0, 4).y, gap);
    fields->AddGrowableCol(2);
    fields->Add(category, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    fields->Add(descriptionLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(description, 1, wxEXPAND);
    fields->AddSpacer(0);
    fields->Add(scoreLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(score, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(3);
    buttons->Add(save);
    buttons->AddStretchSpacer(2);
    buttons->Add(cancel);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, du(7, 0).x);
    top->Add(buttons, 0, wxEXPAND | wxALL, du(7, 0).x);
    SetSizerAndFit(top);
    save->SetFocus();
}

wxTextCtrl* CSaveResultsDlg::Field(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}

bool CSaveResultsDlg::TransferDataToWindow() {
    Field(IDC_SAVE_CATEGORY)->ChangeValue(FromFileText(m_category));
    Field(IDC_SAVE_DESCRIPTION)->ChangeValue(FromFileText(m_description));
    Field(IDC_SAVE_SCORE)->ChangeValue(wxString::Format("%u", m_score));
    return true;
}

bool CSaveResultsDlg::TransferDataFromWindow() {
    m_category = Field(IDC_SAVE_CATEGORY)->GetValue().utf8_string();
    m_description = Field(IDC_SAVE_DESCRIPTION)->GetValue().utf8_string();
    unsigned long score = 0;
    if (Field(IDC_SAVE_SCORE)->GetValue().ToULong(&score))
        m_score = static_cast<std::uint32_t>(score);
    return true;
}
