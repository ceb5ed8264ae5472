#pragma once

#include <wx/string.h>
#include <wx/textctrl.h>

#include <string>

// A read-only edit that the Tab key passes over.
class NoTabStopField : public wxTextCtrl {
public:
    NoTabStopField(wxWindow* parent, int id, long style, const wxSize& size = wxDefaultSize)
        : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style | wxTE_READONLY) {}
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// Score files keep bytes as they are: UTF-8 on Linux, else shown byte for byte.
inline wxString FromFileText(const std::string& text) {
    const wxString utf8 = wxString::FromUTF8(text.data(), text.size());
    return utf8.empty() && !text.empty() ? wxString::From8BitData(text.data(), text.size()) : utf8;
}
