// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/textctrl.h>

// A read-only edit that the Tab key passes over.
class NoTabStopField : public wxTextCtrl {
public:
    NoTabStopField(wxWindow* parent, int id, long style, const wxSize& size = wxDefaultSize)
        : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style | wxTE_READONLY) {}
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
