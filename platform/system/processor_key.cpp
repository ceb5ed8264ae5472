// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/processor_key.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>

namespace platform {

namespace {

// Texts of the key are taken with room for 255 characters.
constexpr std::size_t kTextCapacity = 255;

using CpuFields = std::map<std::string, std::string>;

// Drops one trailing slash from the root, because the paths passed in bring their own: "/" and
// "/proc/cpuinfo" join to "/proc/cpuinfo", and "/tmp/x/" to "/tmp/x/proc/cpuinfo".
std::string Under(const std::string& root, const std::string& path) {
    const std::string base =
        root.empty() || root.back() != '/' ? root : root.substr(0, root.size() - 1);
    return base + path;
}

// cpuinfo pads its keys with tabs before the colon; with the padding left on, a lookup of "model
// name" would miss.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// The fields of the first processor: cpuinfo writes "key\t: value", and a
// blank line ends a processor's block.
std::optional<CpuFields> ReadFirstProcessor(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    CpuFields fields;
    for (std::string line; std::getline(in, line);) {
        // Blank lines before the first field are passed over; the first one after a field ends the
        // block.
        if (line.empty()) {
            if (fields.empty()) continue;
            break;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // Only the single blank that belongs to the separator goes, so a name stored with further
        // leading blanks keeps them.
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        // emplace leaves an existing entry alone, so the first value of a repeated key is the one
        // kept.
        fields.emplace(WithoutTrailingBlanks(line.substr(0, colon)), value);
    }
    return fields;
}

std::optional<std::string> Field(const CpuFields& fields, const std::string& key) {
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

// A whole number that fits the key's 32-bit clock, from the text's leading digits.
std::optional<std::uint32_t> WholeNumber(const std::string& text, std::uint64_t divisor = 1) {
    // strtoull would skip leading blanks and accept a minus sign, turning "-1" into a huge number,
    // so the text must start with a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0) return std::nullopt;
    // Dividing before the range check lets 3000000000 kHz through as 3000000 MHz, though the
    // undivided number would not fit. Text such as "2399.998" has already stopped at the point and
    // gives 2399.
    const std::uint64_t scaled = value / divisor;
    if (scaled > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::uint32_t>(scaled);
}

std::optional<std::string> FirstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    return line;
}

std::optional<std::uint32_t> FrequencyFileMhz(const std::string& root, const char* name) {
    constexpr std::uint64_t kKhzPerMhz = 1000;
    const auto text = FirstLineOf(Under(root, "/sys/devices/system/cpu/cpu0/cpufreq/") + name);
    return text ? WholeNumber(*text, kKhzPerMhz) : std::nullopt;
}

// Each source is tried only when the one before gives no usable number. The cpufreq files are in
// kHz, so "2400000" becomes 2400; "cpu MHz" is already in MHz and comes last, as it can follow the
// current speed.
std::optional<std::uint32_t> NominalMhz(const std::string& root, const CpuFields& fields) {
    if (auto mhz = FrequencyFileMhz(root, "base_frequency")) return mhz;
    if (auto mhz = FrequencyFileMhz(root, "cpuinfo_max_freq")) return mhz;
    const auto cpuMhz = Field(fields, "cpu MHz");
    return cpuMhz ? WholeNumber(*cpuMhz) : std::nullopt;
}

// x86 names family, model and stepping; ARM its architecture, part and revision.
std::optional<std::string> Identifier(const std::string& architecture, const CpuFields& fields) {
    auto family = Field(fields, "cpu family");
    auto model = Field(fields, "model");
    auto stepping = Field(fields, "stepping");
    // A missing "cpu family" switches all three fields at once, so the two naming schemes are not
    // mixed in one identifier.
    if (!family) {
        family = Field(fields, "CPU architecture");
        model = Field(fields, "CPU part");
        stepping = Field(fields, "CPU revision");
    }
    // A partial identifier is not built: one missing field, or an empty architecture from a failed
    // uname, gives none.
    if (architecture.empty() || !family || !model || !stepping) return std::nullopt;
    return (architecture + " Family " + *family + " Model " + *model + " Stepping " + *stepping)
        .substr(0, kTextCapacity);
}

}  // namespace

std::string MachineArchitecture() {
    utsname name{};
    return uname(&name) == 0 ? std::string(name.machine) : std::string();
}

// Only an unreadable cpuinfo gives no key at all. Otherwise the three values are filled
// independently, so a machine without "model name" can still have its clock and identifier.
std::optional<ProcessorKey> ReadProcessorKey(const std::string& root,
                                             const std::string& architecture) {
    const auto fields = ReadFirstProcessor(Under(root, "/proc/cpuinfo"));
    if (!fields) return std::nullopt;
    ProcessorKey key;
    if (auto name = Field(*fields, "model name"))
        key.processorNameString = name->substr(0, kTextCapacity);
    key.mhz = NominalMhz(root, *fields);
    key.identifier = Identifier(architecture, *fields);
    return key;
}

}  // namespace platform
