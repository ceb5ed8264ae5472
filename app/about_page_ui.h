// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/property_page.h"

enum { IDD_ABOUT = 107 };

// The About tab: the icon, the product line with its version, our credit and contact lines.
class CPropPageAbout : public PropertyPage {
public:
    explicit CPropPageAbout(wxWindow* parent);
};
