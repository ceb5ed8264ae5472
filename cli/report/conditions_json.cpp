// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/conditions_json.h"

#include <cmath>
#include <cstdio>

#include "bench/kind_descriptor.h"
#include "cli/report/json_text.h"

namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string StringOrNull(const std::string& text) {
    return text.empty() ? "null" : JsonString(text);
}

template <typename T, typename F>
std::string Array(const std::vector<T>& items, F each) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + each(items[i]);
    return json + "]";
}

std::string ProcessorJson(const RunConditions& c) {
    const platform::ProcessorConditions& p = c.processor;
    const platform::VirtualMachineVerdict machine = platform::VirtualMachineOf(p);
    std::string governors = "{";
    for (const auto& [governor, cpus] : p.governors)
        governors += (governors.size() > 1 ? "," : "") + JsonString(governor) + ":" +
                     Array(cpus, [](unsigned cpu) { return std::to_string(cpu); });
    governors += "}";
    return "{\"governors\":" + governors +
           ",\"boost\":" + (p.boost ? Bool(*p.boost) : std::string("null")) +
           ",\"on_battery\":" + Bool(p.onBattery) +
           ",\"hypervisor_flag\":" + Bool(p.hypervisorFlag) +
           ",\"dmi_vendor\":" + JsonString(p.dmiVendor) +
           ",\"dmi_product\":" + JsonString(p.dmiProduct) +
           ",\"virtual_machine\":" + Bool(machine.virtualMachine) +
           ",\"virtual_machine_name\":" + StringOrNull(machine.name) +
           ",\"online_cpus\":" + std::to_string(c.after.cpuCount) +
           ",\"other_cpus\":" + JsonNumber(OtherCpus(c)) +
           ",\"steal_cpus\":" + JsonNumber(StealCpus(c)) + ",\"throttle_events\":" +
           std::to_string(c.after.throttleEvents > c.before.throttleEvents
                              ? c.after.throttleEvents - c.before.throttleEvents
                              : 0) +
           "}";
}

std::string DiskJson(const RunConditions& c) {
    const platform::DiskConditions& d = *c.disk;
    const auto free = c.diskBefore.freeBytes;
    const std::uint64_t written = c.diskAfter.ownWrittenBytes > c.diskBefore.ownWrittenBytes
                                      ? c.diskAfter.ownWrittenBytes - c.diskBefore.ownWrittenBytes
                                      : 0;
    return "{\"device\":" + JsonString(d.device) + ",\"disk\":" + JsonString(d.disk) +
           ",\"model\":" + JsonString(d.model) +
           ",\"rotational\":" + (d.rotational ? Bool(*d.rotational) : std::string("null")) +
           ",\"virtual\":" + StringOrNull(d.virtualKind) +
           ",\"layers\":" + Array(d.layers, JsonString) +
           ",\"other_bytes\":" + std::to_string(OtherDiskBytes(c)) + ",\"own_read_bytes\":" +
           std::to_string(c.diskAfter.ownReadBytes > c.diskBefore.ownReadBytes
                              ? c.diskAfter.ownReadBytes - c.diskBefore.ownReadBytes
                              : 0) +
           ",\"own_written_bytes\":" + std::to_string(written) +
           ",\"free_bytes_before\":" + (free ? std::to_string(*free) : std::string("null")) + "}";
}

std::string CpuLimitsJson(const platform::CpuLimits& l) {
    return "{\"online\":" + std::to_string(l.online) + ",\"affinity\":" +
           (l.affinity.empty() ? std::string("null") : JsonString(CpuRanges(l.affinity))) +
           ",\"quota\":" + (l.quota ? JsonNumber(*l.quota) : std::string("null")) +
           ",\"usable\":" + std::to_string(platform::UsableCpus(l)) + "}";
}

std::string DisplayJson(const platform::DisplayConditions& d) {
    return "{\"vendor\":" + JsonString(d.vendor) +
           ",\"kind\":" + JsonString(platform::XServerKindName(d.kind)) +
           ",\"extensions\":" + Array(d.extensions, JsonString) + "}";
}

}  // namespace

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[40];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string ConditionsJson(const RunConditions& c) {
    std::string json =
        "{\"read_ms\":" + JsonNumber(c.readMilliseconds) + ",\"processor\":" + ProcessorJson(c);
    if (IsKind(c.test, &KindDescriptor::processorTest))
        json += ",\"cpu_limits\":" + CpuLimitsJson(c.cpuLimits);
    if (c.disk) json += ",\"disk\":" + DiskJson(c);
    if (c.display) json += ",\"display\":" + DisplayJson(*c.display);
    return json + "}";
}

std::string NotesJson(const std::vector<RunNote>& notes) {
    return Array(notes, [](const RunNote& note) {
        std::string figures = "{";
        for (const auto& [name, value] : note.figures)
            figures += (figures.size() > 1 ? "," : "") + JsonString(name) + ":" + JsonNumber(value);
        return "{\"key\":" + JsonString(note.key) + ",\"text\":" + JsonString(note.text) +
               ",\"figures\":" + figures + "}}";
    });
}
