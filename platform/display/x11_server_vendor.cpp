// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>

#include "platform/display/display_adapter.h"
#include "platform/display/display_conditions.h"

namespace platform {

// Takes the vendor from a full reading of the display's conditions; a failed reading gives none,
// not an empty name.
std::optional<std::string> XServerVendorName() {
    const auto conditions = ReadDisplayConditions();
    if (!conditions) return std::nullopt;
    return conditions->vendor;
}

}  // namespace platform
