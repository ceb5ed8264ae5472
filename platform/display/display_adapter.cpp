// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/display_adapter.h"

namespace platform {

std::string CutDisplayName(const std::string& name) {
    if (name.size() <= kDisplayNameCapacity) return name;
    std::size_t end = kDisplayNameCapacity;
    // A continuation byte (10xxxxxx) would leave half a character behind.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

std::optional<std::string> DisplayAdapterName() {
    std::optional<std::string> name = PciDisplayControllerName();
    if (!name || name->empty()) name = XServerVendorName();
    if (!name || name->empty()) return std::nullopt;
    return CutDisplayName(*name);
}

}  // namespace platform
