// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/chooser_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

// The GUI thread's: file choosers are shown from it only.
wxString g_lastFolder;

}  // namespace

wxString ChooserStartFolder() {
    if (!g_lastFolder.empty() && wxDirExists(g_lastFolder)) return g_lastFolder;
    // The toolkit reads the XDG user folders, and answers the home folder when
    // none is set for the documents.
    const wxString documents = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Documents);
    if (!documents.empty() && wxDirExists(documents)) return documents;
    return wxGetHomeDir();
}

void RememberChosenFile(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty()) g_lastFolder = folder;
}
