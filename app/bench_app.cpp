#include "app/bench_app.h"

#include <wx/msgdlg.h>

#include <cctype>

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
        std::string text = problem + " (" + platform::kDataFolderVariable +
                           ").\nMount or create the folder, or unset the variable.";
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(platform::ApplicationName()),
                     wxOK | wxICON_ERROR);
        return false;
    }
    RunBenchmarkSheet();
    return false;
}
