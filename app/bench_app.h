// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/app.h>

// Runs the property sheet modally and cleans up after it: the program's whole life.
class CBenchApp : public wxApp {
public:
    bool OnInit() override;
    // Always false, so that no event loop runs once the sheet has closed.
    bool InitInstance();
};

wxDECLARE_APP(CBenchApp);
