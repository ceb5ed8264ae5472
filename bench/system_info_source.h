// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/system/processor_key.h"
#include "platform/system/system_version.h"

// A display class key of the 9x family ("0002", "0001", "0000").
struct DisplayClassKey {
    std::optional<std::string> driverDesc;
};

// What the system description reads from the system: the version answer and
// registry-like keys, each missing when it does not open.
class SystemInfoSource {
public:
    virtual ~SystemInfoSource() = default;
    virtual platform::VersionAnswer Version() const = 0;
    virtual std::optional<platform::ProcessorKey> OpenProcessorKey() const = 0;
    virtual std::optional<DisplayClassKey> OpenDisplayClassKey(const std::string& number) const = 0;
    // The display adapter's name, at most 32 characters; none when unknown.
    virtual std::optional<std::string> DisplayDeviceName() const = 0;
};

// This system: the processor key from <root>/proc/cpuinfo and <root>/sys, the
// display adapter from the PCI bus or the X server; no display class keys.
class ThisSystemInfo : public SystemInfoSource {
public:
    explicit ThisSystemInfo(std::string root = "/") : root_(std::move(root)) {}
    platform::VersionAnswer Version() const override;
    std::optional<platform::ProcessorKey> OpenProcessorKey() const override;
    std::optional<DisplayClassKey> OpenDisplayClassKey(const std::string& number) const override;
    std::optional<std::string> DisplayDeviceName() const override;

private:
    std::string root_;
};
