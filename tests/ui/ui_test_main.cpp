// SPDX-License-Identifier: GPL-3.0-or-later
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/propdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>

#include "ui_test.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A wx assertion would open a dialog and hang the run: make it a test failure.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

// Dialogs shown outside any wxTEST_DIALOG are answered with Cancel and fail
// the test; only the program's own sheet runs for real.
class UnansweredDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxPropertySheetDialog*>(dialog)) return wxID_NONE;
        ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

void ProcessPendingEvents() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxYield();
    }
}

void PointAt(wxWindow* window) {
    const wxRect frame = window->GetScreenRect();
    wxUIActionSimulator().MouseMove(frame.GetLeft() + frame.width / 2,
                                    frame.GetTop() + frame.height / 2);
    ProcessPendingEvents();
}

void PointAway() {
    const wxSize screen = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(screen.x - 1, screen.y - 1);
    ProcessPendingEvents();
}

void ProcessEventsFor(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        ProcessPendingEvents();
        wxMilliSleep(10);
    }
    ProcessPendingEvents();
}

void PressKey(int key, int milliseconds) {
    wxUIActionSimulator().Char(key);
    ProcessEventsFor(milliseconds);
}

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    setenv("GDK_BACKEND", "x11", 0);
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "ui_tests: needs a display (run under xvfb-run)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(FailOnAssert);
    // Log messages go to standard error: a log window would wait for a click.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the toolkit owns its log target.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    UnansweredDialogGuard guard;
    guard.Register();
    const int result = RUN_ALL_TESTS();
    guard.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
