// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bench_app.h"

#include <wx/msgdlg.h>

#include "app/data_folder_refusal.h"
#include "app/program_run.h"
#include "app/user_language.h"
#include "platform/program_folder.h"

bool CBenchApp::OnInit() {
    UseUserLanguage();
    return InitInstance();
}

bool CBenchApp::InitInstance() {
    // A shared folder named in the environment that cannot be used ends the
    // program before any page reads or writes a file elsewhere.
    const std::string refusal = DataFolderRefusal();
    if (!refusal.empty()) {
        wxMessageBox(wxString::FromUTF8(refusal), wxString::FromUTF8(platform::ApplicationName()),
                     wxOK | wxICON_ERROR);
        return false;
    }
    RunBenchmarkSheet();
    return false;
}
