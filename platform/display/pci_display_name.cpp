// SPDX-License-Identifier: GPL-3.0-or-later
#include <csetjmp>
#include <optional>
#include <string>

#include "platform/display/display_adapter.h"

extern "C" {
#include <pci/pci.h>
}

namespace platform {

namespace {

// libpci's error callback must not return: it jumps back to the caller, which
// then gives no name instead of letting the library end the process.
thread_local std::jmp_buf t_pciFailed;

// Spelled as libpci declares the callback: clang counts the GNU attribute as
// part of the function's type.
__attribute__((noreturn)) void OnPciError(char*, ...) { std::longjmp(t_pciFailed, 1); }
void OnPciMessage(char*, ...) {}

// Only plain C data lives in this frame, so the jump skips no destructor.
bool FindDisplayName(pci_access* access, char* name, int size) {
    if (setjmp(t_pciFailed) != 0) return false;
    pci_init(access);
    pci_scan_bus(access);
    for (pci_dev* device = access->devices; device; device = device->next) {
        pci_fill_info(device, PCI_FILL_IDENT | PCI_FILL_CLASS);
        if ((device->device_class >> 8) != PCI_BASE_CLASS_DISPLAY) continue;
        return pci_lookup_name(access, name, size, PCI_LOOKUP_DEVICE | PCI_LOOKUP_NO_NUMBERS,
                               device->vendor_id, device->device_id) != nullptr;
    }
    return false;
}

}  // namespace

std::optional<std::string> PciDisplayControllerName(const std::string& sysfsRoot) {
    pci_access* access = pci_alloc();
    if (!access) return std::nullopt;
    if (!sysfsRoot.empty()) {
        access->method = PCI_ACCESS_SYS_BUS_PCI;
        pci_set_param(access, const_cast<char*>("sysfs.path"),
                      const_cast<char*>(sysfsRoot.c_str()));
    }
    access->error = OnPciError;
    access->warning = OnPciMessage;
    access->debug = OnPciMessage;
    char name[256] = {};
    const bool found = FindDisplayName(access, name, sizeof name);
    pci_cleanup(access);
    if (!found) return std::nullopt;
    return std::string(name);
}

}  // namespace platform
