// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/bench_app.h"
#include "app/command_line.h"
#include "app/user_language.h"
#include "platform/display/display_check.h"
#include "platform/folders/program_folder.h"
#include "platform/text/exception_text.h"
#include "platform/text/version_text.h"

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

namespace {

// In the user's language: the toolkit finds its catalogs through the
// application object, which is made for that alone here, with no display.
int PrintHelp() {
    const std::unique_ptr<wxApp> app(new CBenchApp);
    wxApp::SetInstance(app.get());
    UseUserLanguage();
    std::fputs(HelpText().c_str(), stdout);
    wxApp::SetInstance(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    switch (AnswerOf(argc, argv)) {
        case CommandLineAnswer::Help:
            return PrintHelp();
        case CommandLineAnswer::Version:
            std::fputs(platform::VersionText("kelvo-benchmark").c_str(), stdout);
            return 0;
        case CommandLineAnswer::OpenWindow:
            break;
    }
    // The sheet and the 2D test window must share one display server, so GTK
    // uses X11 (XWayland on a Wayland desktop) unless the user chose otherwise.
    setenv("GDK_BACKEND", "x11", 0);
    if (!platform::CanOpenDisplay()) {
        std::fprintf(stderr, "%s: needs a graphical display, and none could be opened\n",
                     platform::ApplicationName().c_str());
        return 1;
    }
    wxApp::SetInstance(new CBenchApp);
    if (!wxEntryStart(argc, argv)) return 1;
    // An exception out of an event handler comes back out of the sheet's
    // loop: one line and a failure, not an abort.
    int status = 0;
    try {
        wxTheApp->CallOnInit();
    } catch (...) {
        std::fprintf(stderr, "%s: cannot go on: %s\n", platform::ApplicationName().c_str(),
                     platform::CurrentExceptionText().c_str());
        status = 1;
    }
    wxEntryCleanup();
    return status;
}
