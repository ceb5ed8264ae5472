#pragma once

#include <wx/panel.h>

// A tab of the property sheet. OnSetActive runs whenever the tab becomes the
// active one, the first time included.
class PropertyPage : public wxPanel {
   public:
    PropertyPage(wxWindow* parent, const wxString& title) : wxPanel(parent), title_(title) {}
    virtual void OnSetActive() {}
    const wxString& Title() const { return title_; }

   private:
    wxString title_;
};
