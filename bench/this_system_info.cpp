// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/system_info_source.h"
#include "platform/display/display_adapter.h"

// Answers the system description's queries by forwarding them to the platform layer; of the
// answers, only the processor key depends on root_.
platform::VersionAnswer ThisSystemInfo::Version() const { return platform::QueryVersion(); }

std::optional<platform::ProcessorKey> ThisSystemInfo::OpenProcessorKey() const {
    return platform::ReadProcessorKey(root_);
}

// Whatever the number, nothing opens, so Win9xDisplayLine gives no line here.
std::optional<DisplayClassKey> ThisSystemInfo::OpenDisplayClassKey(const std::string&) const {
    return std::nullopt;
}

std::optional<std::string> ThisSystemInfo::DisplayDeviceName() const {
    return platform::DisplayAdapterName();
}
