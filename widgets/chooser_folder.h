// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

// Where the program's file choosers open: the folder of the file chosen last
// in this run of the program, else the user's documents folder (the XDG user
// folder, as `xdg-user-dir DOCUMENTS` names it), else the home folder; never
// the working directory the program happened to start in.
wxString ChooserStartFolder();

// Remembers the folder of a file the user chose in a file chooser.
void RememberChosenFile(const wxString& path);
