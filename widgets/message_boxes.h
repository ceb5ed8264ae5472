// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

class wxWindow;

// A message box with the application's name as caption, shown on the
// user-interface thread only.
int ShowMessageBox(const wxString& text, long style, wxWindow* parent);
