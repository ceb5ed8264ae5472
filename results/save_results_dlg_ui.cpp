// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/save_results_dlg_ui.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>

#include "results/line_limit.h"
#include "results/text_fields_ui.h"
#include "widgets/control_width.h"
#include "widgets/shown_text.h"
#include "widgets/translate.h"

namespace {

// Runs the dialog that confirms a score's description, and keeps that description within a limit
// counted in UTF-8 bytes while it is edited. The caller fills the public members before ShowModal;
// TransferDataToWindow copies them into the fields, and TransferDataFromWindow brings them back on
// OK. In between, OnDescriptionText hands each edit to FitEdit together with the text before it,
// kept in m_shownDescription, and puts back a shortened text when the edit does not fit.
std::size_t Utf8Length(wxUniChar c) {
    const auto value = c.GetValue();
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

std::size_t Utf8Length(const wxString& text) {
    std::size_t length = 0;
    for (wxUniChar c : text) length += Utf8Length(c);
    return length;
}

struct FittedEdit {
    wxString text;
    long caret = 0;  // just after what was kept of the inserted text
};

// The files keep at most kMaxLineText bytes of a description, so the field
// holds no more either: of what an edit inserted, only the whole characters
// that fit stay. An edit that stays within the limit, or makes the text no
// longer, stays as it is.
std::optional<FittedEdit> FitEdit(const wxString& before, const wxString& edited) {
    const std::size_t length = Utf8Length(edited);
    // The second test lets a description that is already too long be shortened step by step: with
    // a limit of 10, going from 14 bytes to 13 is left alone.
    if (length <= kMaxLineText || length <= Utf8Length(before)) return std::nullopt;
    // Head and tail together may not exceed the shorter text, or they would overlap: from "aa" to
    // "aaa" the head takes 2, the tail 0, and the inserted part is one "a".
    const std::size_t shorter = std::min(before.length(), edited.length());
    std::size_t head = 0;
    while (head < shorter && before[head] == edited[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.length() - 1 - tail] == edited[edited.length() - 1 - tail])
        ++tail;
    // With a limit of 10, pasting "xyz" into "abcdefgh" after "d" gives head 4, tail 4, 8 bytes
    // kept and room for 2. The result is "abcdxyefgh" with the caret at 6.
    FittedEdit fitted{edited.Left(head), 0};
    const std::size_t kept = Utf8Length(fitted.text) + Utf8Length(edited.Right(tail));
    // The kept text may itself exceed the limit; without the min, the unsigned subtraction would
    // wrap to a huge room.
    std::size_t room = kMaxLineText - std::min(kept, kMaxLineText);
    // Stops at the first character that does not fit, even if a later one would: with room for 2,
    // "€xy" adds nothing, as "€" takes 3 bytes.
    for (std::size_t i = head; i < edited.length() - tail && Utf8Length(edited[i]) <= room; ++i) {
        room -= Utf8Length(edited[i]);
        fitted.text += edited[i];
    }
    fitted.caret = static_cast<long>(fitted.text.length());
    fitted.text += edited.Right(tail);
    return fitted;
}

}  // namespace

CSaveResultsDlg::CSaveResultsDlg(wxWindow* parent)
    : wxDialog(parent, IDD_SAVE_RESULTS, _("Save benchmark results..."), wxDefaultPosition,
               wxDefaultSize, wxCAPTION) {
    const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    const int gap = du(3, 0).x;

    // Created in tab order: "Save..." is the first tab stop and gets the focus.
    auto* save = new wxButton(this, wxID_OK, _("Save..."));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    save->SetDefault();
    for (wxButton* button : {save, cancel}) AtLeastWide(button, du(50, 0).x);

    // The borderless category name and "description:" read as one phrase.
    auto* category = new NoTabStopField(this, IDC_SAVE_CATEGORY, wxTE_RIGHT | wxBORDER_NONE,
                                        wxSize(du(60, 0).x, -1));
    category->SetBackgroundColour(GetBackgroundColour());
    auto* descriptionLabel = new wxStaticText(this, wxID_ANY, _("description:"));
    auto* description = new wxTextCtrl(this, IDC_SAVE_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                       wxSize(du(126, 0).x, -1));
    description->Bind(wxEVT_TEXT, &CSaveResultsDlg::OnDescriptionText, this);
    auto* scoreLabel = new wxStaticText(this, wxID_ANY, _("Score:"));
    auto* score = new NoTabStopField(this, IDC_SAVE_SCORE, wxTE_CENTRE, wxSize(du(77, 0).x, -1));

    auto* fields = new wxFlexGridSizer(3, du(0, 4).y, gap);
    fields->AddGrowableCol(2);
    fields->Add(category, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    fields->Add(descriptionLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(description, 1, wxEXPAND);
    // Fills the cell under the category name, so that the score lines up below the description.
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
    // Set along with the field, so that the first edit is compared with what was shown.
    m_shownDescription = ShownText(m_description);
    Field(IDC_SAVE_CATEGORY)->ChangeValue(ShownText(m_category));
    Field(IDC_SAVE_DESCRIPTION)->ChangeValue(m_shownDescription);
    Field(IDC_SAVE_SCORE)->ChangeValue(wxString::Format("%u", m_score));
    return true;
}

bool CSaveResultsDlg::TransferDataFromWindow() {
    m_category = Field(IDC_SAVE_CATEGORY)->GetValue().utf8_string();
    // m_description still holds the bytes the field was filled from when it is handed over here.
    m_description = FieldBytes(m_description, Field(IDC_SAVE_DESCRIPTION)->GetValue());
    unsigned long score = 0;
    // If the text is no number, m_score keeps its value.
    if (Field(IDC_SAVE_SCORE)->GetValue().ToULong(&score))
        m_score = static_cast<std::uint32_t>(score);
    return true;
}

void CSaveResultsDlg::OnDescriptionText(wxCommandEvent&) {
    wxTextCtrl* field = Field(IDC_SAVE_DESCRIPTION);
    const std::optional<FittedEdit> fitted = FitEdit(m_shownDescription, field->GetValue());
    if (fitted) {
        // SetValue would send another text event and enter this handler again. ChangeValue does
        // not, but it loses the caret position, which is therefore set afterwards.
        field->ChangeValue(fitted->text);
        field->SetInsertionPoint(fitted->caret);
    }
    // Kept after every edit, fitted or not, because the next call needs it as its "before" text.
    m_shownDescription = field->GetValue();
}
