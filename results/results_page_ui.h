#pragma once

#include "app/property_page.h"

// The Results tab: this machine's latest score among the reference database's devices.
class CPropPageResults : public PropertyPage {
   public:
    explicit CPropPageResults(wxWindow* parent);
};
