// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report/conditions_json.h"

#include "bench/kind_descriptor.h"

namespace {

// Turns a run's conditions and notes into JSON values for the report. ConditionsJson is the entry
// for the conditions: it adds the processor's facts for every run and the other sections only
// where they apply, each built by its own helper. Activity during the run comes from comparing the
// readings taken before and after it. The OrNull overloads turn an absent optional or an empty
// text into null, so that the member stays in the object.
template <typename T>
JsonValue OrNull(const std::optional<T>& value) {
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

JsonValue OrNull(const std::string& text) {
    return text.empty() ? JsonValue(nullptr) : JsonValue(text);
}

// A counter that went down counts as no growth: 10 before and 4 after give 0, where a plain
// subtraction would wrap around in an unsigned type.
template <typename T>
T Grown(T before, T after) {
    return after > before ? after - before : 0;
}

// Mixes three sources: the processor's state as read, the verdict VirtualMachineOf draws from that
// state, and figures that need the whole of the conditions. The number of online CPUs is the one
// read after the run.
JsonValue ProcessorJson(const RunConditions& c) {
    const platform::ProcessorConditions& p = c.processor;
    const platform::VirtualMachineVerdict machine = platform::VirtualMachineOf(p);
    // Made an object at once, since a default JsonValue is null: without governors the member
    // reads {}.
    JsonValue governors = JsonValue::object();
    for (const auto& [governor, cpus] : p.governors) governors[governor] = cpus;
    return {{"governors", governors},
            {"boost", OrNull(p.boost)},
            {"on_battery", p.onBattery},
            {"hypervisor_flag", p.hypervisorFlag},
            {"dmi_vendor", p.dmiVendor},
            {"dmi_product", p.dmiProduct},
            {"virtual_machine", machine.virtualMachine},
            {"virtual_machine_name", OrNull(machine.name)},
            {"online_cpus", c.after.cpuCount},
            {"other_cpus", OtherCpus(c)},
            {"steal_cpus", StealCpus(c)},
            {"throttle_events", Grown(c.before.throttleEvents, c.after.throttleEvents)}};
}

// The caller must have checked that c.disk holds a value, as it is dereferenced unchecked;
// ConditionsJson does so.
JsonValue DiskJson(const RunConditions& c) {
    const platform::DiskConditions& d = *c.disk;
    return {{"device", d.device},
            {"disk", d.disk},
            {"model", d.model},
            {"rotational", OrNull(d.rotational)},
            {"virtual", OrNull(d.virtualKind)},
            {"layers", JsonValue(d.layers)},
            {"other_bytes", OtherDiskBytes(c)},
            {"own_read_bytes", Grown(c.diskBefore.ownReadBytes, c.diskAfter.ownReadBytes)},
            {"own_written_bytes", Grown(c.diskBefore.ownWrittenBytes, c.diskAfter.ownWrittenBytes)},
            {"free_bytes_before", OrNull(c.diskBefore.freeBytes)}};
}

// An empty affinity is written as null rather than as an empty range text. The usable count is
// worked out by UsableCpus from these same limits.
JsonValue CpuLimitsJson(const platform::CpuLimits& l) {
    return {
        {"online", l.online},
        {"affinity", l.affinity.empty() ? JsonValue(nullptr) : JsonValue(CpuRanges(l.affinity))},
        {"quota", OrNull(l.quota)},
        {"usable", platform::UsableCpus(l)}};
}

JsonValue DisplayJson(const platform::DisplayConditions& d) {
    return {{"vendor", d.vendor},
            {"kind", platform::XServerKindName(d.kind)},
            {"extensions", JsonValue(d.extensions)},
            {"outputs", JsonValue(d.outputs)},
            {"wayland_session", d.waylandSession}};
}

}  // namespace

JsonValue ConditionsJson(const RunConditions& c) {
    JsonValue json = {{"read_ms", c.readMilliseconds}, {"processor", ProcessorJson(c)}};
    if (IsKind(c.test, &KindDescriptor::processorTest))
        json["cpu_limits"] = CpuLimitsJson(c.cpuLimits);
    // Disk and display are left out altogether when the run has none, unlike the single facts
    // inside a section, which turn null.
    if (c.disk) json["disk"] = DiskJson(c);
    if (c.display) json["display"] = DisplayJson(*c.display);
    return json;
}

JsonValue NotesJson(const std::vector<RunNote>& notes) {
    // Starting from array() makes a run without notes give [] instead of null; the figures below
    // start as an object for the same reason.
    JsonValue array = JsonValue::array();
    for (const RunNote& note : notes) {
        JsonValue figures = JsonValue::object();
        for (const auto& [name, value] : note.figures) figures[name] = value;
        array.push_back({{"key", note.key}, {"text", note.text}, {"figures", figures}});
    }
    return array;
}
