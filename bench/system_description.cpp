// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/system_description.h"

namespace {

// Shown in place of a value that cannot be read from a key that opened.
constexpr char kUnknown[] = "unknown";

// Compared on the NT platform only: an NT answer with a lower major version leaves both lines
// missing, while the 9x branch has no lower bound.
constexpr std::uint32_t kFirstDescribedNtVersion = 4;

std::string Bracketed(const std::string& text) { return "[ " + text + " ]"; }

// No line when the key does not open. Once it opens, each missing value is replaced on its own:
// name "X" with 2400 gives "[ X, 2400 MHz ]", and neither gives "[ unknown, unknown MHz ]".
std::optional<std::string> NtProcessorLine(const SystemInfoSource& source) {
    const auto key = source.OpenProcessorKey();
    if (!key) return std::nullopt;
    const std::string clock =
        ", " + (key->mhz ? std::to_string(static_cast<std::int32_t>(*key->mhz)) : kUnknown) +
        " MHz";
    return Bracketed(key->processorNameString.value_or(kUnknown) + clock);
}

std::optional<std::string> Win9xProcessorLine(const SystemInfoSource& source) {
    const auto key = source.OpenProcessorKey();
    if (!key) return std::nullopt;
    return Bracketed(key->identifier.value_or(kUnknown));
}

// Unlike the other three readers this one is never missing: without a name it gives "[ unknown ]".
std::string NtDisplayLine(const SystemInfoSource& source) {
    return Bracketed(source.DisplayDeviceName().value_or(kUnknown));
}

// The first of the display class keys that opens describes the adapter.
std::optional<std::string> Win9xDisplayLine(const SystemInfoSource& source) {
    // A key that opens without a driverDesc still ends the search, so lower numbers are not tried
    // for a better name.
    for (const char* number : {"0002", "0001", "0000"})
        if (const auto key = source.OpenDisplayClassKey(number))
            return Bracketed(key->driverDesc.value_or(kUnknown));
    return std::nullopt;
}

}  // namespace

SystemDescription DescribeSystem(const SystemInfoSource& source, DescribedLines lines) {
    const platform::VersionAnswer version = source.Version();
    SystemDescription description;
    if (version.platformId == platform::kPlatformNt &&
        version.majorVersion >= kFirstDescribedNtVersion) {
        // A line that was not asked for is not read at all, which spares the connection its source
        // may need.
        if (lines.processor) description.processorLine = NtProcessorLine(source);
        if (lines.display) description.displayLine = NtDisplayLine(source);
    } else if (version.platformId == platform::kPlatformWindows9x) {
        if (lines.processor) description.processorLine = Win9xProcessorLine(source);
        if (lines.display) description.displayLine = Win9xDisplayLine(source);
    }
    return description;
}

SystemDescription DescribeThisSystem(DescribedLines lines) {
    return DescribeSystem(ThisSystemInfo(), lines);
}
