// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/window.h>

#include <algorithm>

// Gives a control at least the width the layout asks for, and more when its
// text needs it: a translated label is often longer than the English one.
inline void AtLeastWide(wxWindow* control, int width) {
    control->InvalidateBestSize();
    control->SetMinSize(wxSize(std::max(control->GetBestSize().x, width), -1));
}
