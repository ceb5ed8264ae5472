// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace platform {

// The display adapter's name has room for 32 characters.
constexpr std::size_t kDisplayNameCapacity = 32;

// At most kDisplayNameCapacity bytes of the name, never cutting a UTF-8 character.
std::string CutDisplayName(const std::string& name);

// The name of the first PCI display controller in the PCI ids database, from
// the system's PCI bus or, for tests, a copy of /sys/bus/pci at sysfsRoot.
std::optional<std::string> PciDisplayControllerName(const std::string& sysfsRoot = "");

// The vendor string of the X server of the default display.
std::optional<std::string> XServerVendorName();

// The display adapter's name: the PCI display controller's, else the X
// server's vendor, cut to kDisplayNameCapacity; none when neither is known.
std::optional<std::string> DisplayAdapterName();

}  // namespace platform
