// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_run.h"

#include <wx/app.h>

#include "app/data_folder_refusal.h"
#include "app/property_sheet_ui.h"
#include "benchmark_page/benchmark_page_ui.h"
#include "results/current_scores_cleanup.h"
#include "widgets/message_boxes.h"

// Frames the modal sheet with a set-up and a clean-up whose order matters. The sheet is a local
// object, so its benchmark page still exists after ShowModal returns and can be shut down; the
// current-score files are deleted only after that.
void RunBenchmarkSheet() {
    // Said once, before the sheet: every run's result would be lost silently.
    const std::string notice = DataFolderNotice();
    if (!notice.empty())
        ShowMessageBox(wxString::FromUTF8(notice), wxOK | wxICON_EXCLAMATION, nullptr);
    JoinCurrentScoreInstances();
    BenchmarkSheet sheet;
    wxTheApp->SetTopWindow(&sheet);
    sheet.ShowModal();
    sheet.BenchmarkPage()->Logic().Shutdown();
    DeleteCurrentScoreFiles();
    // The sheet is destroyed on return, so the application must not keep its address.
    wxTheApp->SetTopWindow(nullptr);
}
