// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/message_boxes.h"

#include <wx/msgdlg.h>
#include <wx/thread.h>

int ShowMessageBox(const wxString& text, long style, wxWindow* parent) {
    // This checks the calling thread but does not hand the box over to the right one.
    wxASSERT_MSG(wxIsMainThread(), "message boxes belong to the user-interface thread");
    return wxMessageBox(text, kProgramDisplayName, style, parent);
}
