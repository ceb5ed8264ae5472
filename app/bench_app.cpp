// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bench_app.h"

#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder_refusal.h"
#include "app/program_run.h"
#include "app/user_language.h"
#include "platform/folders/program_folder.h"
#include "widgets/message_boxes.h"

bool CBenchApp::OnInit() {
    // What the toolkit's own boxes and windows call the program.
    SetAppDisplayName(kProgramDisplayName);
    UseUserLanguage();
    // GTK has taken its own options out of argv by now.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
    std::fputs(UnknownArgumentsText(platform::ApplicationName(), arguments).c_str(), stderr);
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
