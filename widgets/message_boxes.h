// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

class wxWindow;

// The program's name as its windows show it, whatever its executable is called.
inline constexpr char kProgramDisplayName[] = "Kelvo Benchmark";

// A message box with the program's name as caption, shown on the
// user-interface thread only.
int ShowMessageBox(const wxString& text, long style, wxWindow* parent);
