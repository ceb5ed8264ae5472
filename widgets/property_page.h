// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/panel.h>

class wxButton;

// A tab of the property sheet. OnSetActive runs whenever the tab becomes the
// active one, the first time included.
class PropertyPage : public wxPanel {
public:
    PropertyPage(wxWindow* parent, const wxString& title) : wxPanel(parent), title_(title) {}
    virtual void OnSetActive() {}
    // The button that Enter presses while this tab is shown; none means the sheet's OK.
    virtual wxButton* DefaultButton() const { return nullptr; }
    const wxString& Title() const { return title_; }

private:
    wxString title_;
};
