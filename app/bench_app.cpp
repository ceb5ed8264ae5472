// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bench_app.h"

#include "app/data_folder_refusal.h"
#include "app/program_run.h"
#include "app/user_language.h"
#include "widgets/message_boxes.h"

bool CBenchApp::OnInit() {
    // What the toolkit's own boxes and windows call the program.
    SetAppDisplayName(kProgramDisplayName);
    UseUserLanguage();
    return InitInstance();
}

bool CBenchApp::InitInstance() {
    // A shared folder named in the environment that cannot be used ends the
    // program before any page reads or writes a file elsewhere.
    const std::string refusal = DataFolderRefusal();
    if (!refusal.empty()) {
        ShowMessageBox(wxString::FromUTF8(refusal), wxOK | wxICON_ERROR, nullptr);
        return false;
    }
    RunBenchmarkSheet();
    return false;
}
