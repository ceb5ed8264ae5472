#include "app/bench_app.h"

#include <wx/msgdlg.h>

#include "app/program_run.h"
#include "platform/data_folder.h"
#include "platform/program_folder.h"

bool CBenchApp::OnInit() { return InitInstance(); }

bool CBenchApp::InitInstance() {
    // A shared folder named in the environment that cannot be used ends the
    // program before any page reads or writes a file elsewhere.
    const std::string folder = platform::DataFolderFromEnvironment();
    const std::string problem = folder.empty() ? "" : platform::DataFolderProblem(folder);
    if (!problem.empty()) {
        wxMessageBox(wxString::FromUTF8(problem + " (" + platform::kDataFolderVariable + ")."),
                     wxString::FromUTF8(platform::ApplicationName()), wxOK | wxICON_ERROR);
        return false;
    }
    RunBenchmarkSheet();
    return false;
}
