// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_notes.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "bench/kind_descriptor.h"
#include "platform/text/translation.h"

namespace {

using Finding = std::optional<RunNote>;
using Figures = std::vector<std::pair<std::string, double>>;

// A note worded from `wording`, an English sentence filled with `values`;
// the window looks the same sentence up in the catalog.
RunNote Worded(const char* wording, std::vector<std::string> values = {}, Figures figures = {}) {
    // The key stays empty here and NotesOf fills it in. Braced initializers run left to right, so
    // the text is filled from the values before they are moved into the note.
    return RunNote{
        {}, platform::Filled(wording, values), std::move(figures), wording, std::move(values)};
}

// The same for a sentence about `count` things, in the form the count takes.
RunNote Worded(platform::PluralText wording, unsigned long count, std::vector<std::string> values,
               Figures figures) {
    // The English text takes the form for the count at once. The note then keeps both forms and
    // the count, because another language may choose its plural by other rules.
    RunNote note = Worded(wording.English(count), std::move(values), std::move(figures));
    note.wording = wording.singular;
    note.pluralWording = wording.plural;
    note.count = count;
    return note;
}

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Decimal megabytes, rounded down: the threshold of 64 << 20 bytes, 67108864, is written as "67".
std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes / 1000000); }

Finding OtherLoad(const RunConditions& c) {
    const double cpus = OtherCpus(c);
    // A load of exactly the threshold is still reported, as with the other thresholds here.
    if (cpus < kOtherLoadCpus) return std::nullopt;
    // TRANSLATORS: the figure is written as here in every language (1.7).
    return Worded(N_("Other programs used %s CPUs during the run; the score is likely low."),
                  {Decimal(cpus)}, {{"cpus", cpus}});
}

Finding Steal(const RunConditions& c) {
    const double cpus = StealCpus(c);
    if (cpus < kStealCpus) return std::nullopt;
    return Worded(N_("The hypervisor gave %s CPUs of this machine's time to others during the "
                     "run; the score is likely low."),
                  {Decimal(cpus)}, {{"cpus", cpus}});
}

Finding Governor(const RunConditions& c) {
    std::vector<unsigned> cpus;
    std::string names;
    // CPUs under every governor except performance go into one list and their governors' names
    // into another, so mixed settings still make one note. The note gives no pairing of CPU and
    // governor.
    for (const auto& [governor, governed] : c.processor.governors) {
        if (governor == "performance") continue;
        cpus.insert(cpus.end(), governed.begin(), governed.end());
        names += (names.empty() ? "" : ", ") + governor;
    }
    if (cpus.empty()) return std::nullopt;
    // The list was joined governor by governor, and CpuRanges needs ascending numbers: 2, 3, 0
    // would come out as "2-3,0" instead of "0,2-3".
    std::sort(cpus.begin(), cpus.end());
    // TRANSLATORS: %1$s is the CPUs' numbers (3, or 0,2-3), %2$s the governors'
    // names (powersave, schedutil).
    return Worded(NP_("CPU %1$s uses the %2$s frequency governor, which may keep the clock below "
                      "its top; scores vary more from run to run.",
                      "CPUs %1$s use the %2$s frequency governor, which may keep the clock below "
                      "its top; scores vary more from run to run."),
                  cpus.size(), {CpuRanges(cpus), names},
                  {{"cpus", static_cast<double>(cpus.size())}});
}

Finding Boost(const RunConditions& c) {
    // An unknown boost state counts as off and gives no note.
    if (!c.processor.boost.value_or(false)) return std::nullopt;
    return Worded(
        N_("Frequency boost is on: the clock depends on heat and on how many cores are "
           "busy, so scores vary from run to run."));
}

Finding Throttle(const RunConditions& c) {
    // Returning here also keeps the unsigned subtraction below from wrapping when the counter did
    // not rise.
    if (c.after.throttleEvents <= c.before.throttleEvents) return std::nullopt;
    const std::uint64_t events = c.after.throttleEvents - c.before.throttleEvents;
    return Worded(NP_("The processor was slowed down for heat %s time during the run; the score "
                      "is likely low.",
                      "The processor was slowed down for heat %s times during the run; the score "
                      "is likely low."),
                  events, {std::to_string(events)}, {{"events", static_cast<double>(events)}});
}

Finding Battery(const RunConditions& c) {
    if (!c.processor.onBattery) return std::nullopt;
    return Worded(N_("The computer runs on battery; power saving may lower the score."));
}

Finding VirtualMachine(const RunConditions& c) {
    const platform::VirtualMachineVerdict verdict = platform::VirtualMachineOf(c.processor);
    if (!verdict.virtualMachine) return std::nullopt;
    // A machine can be recognized as virtual without its name being known; the sentence then
    // leaves the brackets out.
    if (verdict.name.empty())
        return Worded(
            N_("This is a virtual machine: the host and its other guests can change the score."));
    return Worded(
        N_("This is a virtual machine (%s): the host and its other guests can change the score."),
        {verdict.name});
}

// Fewer CPUs than are online: taskset's affinity or a control group's quota.
// With one, the test's two workers take turns on it.
Finding FewerCpus(const RunConditions& c) {
    const platform::CpuLimits& limits = c.cpuLimits;
    const unsigned usable = platform::UsableCpus(limits);
    // With an online count of 0 there is nothing to compare with, so no note is made.
    if (limits.online == 0 || usable >= limits.online) return std::nullopt;
    const std::string online = std::to_string(limits.online);
    Figures figures = {{"usable_cpus", usable}, {"online_cpus", limits.online}};
    // The affinity is named as the cause when its size is the usable count, even if a quota would
    // allow the same number. Otherwise the quota is read without a check, which relies on
    // UsableCpus going below the affinity's size only because of a quota.
    const bool byAffinity = limits.affinity.size() == usable;
    if (!byAffinity) {
        // Only a note about a quota carries this figure; the usable and online counts are in all
        // three forms.
        figures.push_back({"quota_cpus", *limits.quota});
        return Worded(
            usable == 1
                // TRANSLATORS: %1$s is the CPUs' worth of time (1.5), %2$s the online CPUs (16).
                ? N_("The control group's CPU quota gives the run %1$s CPUs' worth of time of the "
                     "%2$s "
                     "online CPUs: the test's two workers share it, so the score is likely low.")
                : N_("The control group's CPU quota gives the run %1$s CPUs' worth of time of the "
                     "%2$s "
                     "online CPUs."),
            {Decimal(*limits.quota), online}, std::move(figures));
    }
    // With one usable CPU the sentence names its number and adds that the two workers share it.
    // With CPUs 0 and 1 of 16, the last form below gives "2", "16" and "0-1".
    if (usable == 1)
        // TRANSLATORS: %1$s is the CPU's number (0), %2$s the online CPUs (16).
        return Worded(
            N_("The run may use only CPU %1$s of the %2$s online CPUs (its CPU affinity): "
               "the test's two workers share it, so the score is likely low."),
            {CpuRanges(limits.affinity), online}, std::move(figures));
    // TRANSLATORS: %1$s is the CPUs it may use (2), %2$s the online CPUs (16), %3$s their numbers
    // (0-1).
    return Worded(N_("The run may use only %1$s of the %2$s online CPUs (its CPU affinity: %3$s)."),
                  {std::to_string(usable), online, CpuRanges(limits.affinity)}, std::move(figures));
}

Finding XServer(const RunConditions& c) {
    if (!c.display) return std::nullopt;
    // Each kind except Hardware, which returns, sets the text. A new kind needs a case of its own,
    // or a null wording would reach Worded.
    const char* text = nullptr;
    switch (c.display->kind) {
        case platform::XServerKind::Hardware:
            return std::nullopt;
        case platform::XServerKind::SoftwareDriver:
            text =
                N_("The X server has no direct rendering (neither DRI2 nor DRI3): it draws in "
                   "software, so the score measures the processor, not the graphics card.");
            break;
        case platform::XServerKind::VirtualFramebuffer:
            text =
                N_("The X server is a virtual one that draws into memory (Xvfb, Xephyr or the "
                   "like), so the score measures the processor, not a graphics card.");
            break;
        case platform::XServerKind::Vnc:
            text =
                N_("The X server is a VNC server that draws into memory, so the score measures the "
                   "processor, not a graphics card.");
            break;
        case platform::XServerKind::XWayland:
            text =
                N_("The X server is Xwayland, which hands the drawing on to a Wayland compositor; "
                   "the score does not compare with a native X server's.");
            break;
    }
    return Worded(text);
}

Finding VirtualDisk(const RunConditions& c) {
    if (!c.disk || c.disk->virtualKind.empty()) return std::nullopt;
    return Worded(N_("The partition is on a virtual disk (%s): the score measures the host's "
                     "storage and caches, not a disk."),
                  {c.disk->virtualKind});
}

Finding RotatingDisk(const RunConditions& c) {
    // A virtual disk is left to VirtualDisk, since where the file lands on the host's storage is
    // not known from here. An unknown rotational flag counts as not rotating.
    if (!c.disk || !c.disk->rotational.value_or(false) || !c.disk->virtualKind.empty())
        return std::nullopt;
    // Falls back to the disk's device name when no model was read, so the brackets are not left
    // empty.
    const std::string model = c.disk->model.empty() ? c.disk->disk : c.disk->model;
    return Worded(N_("The partition is on a rotating disk (%s): its rates depend on where the "
                     "test file lands on it."),
                  {model});
}

Finding Encrypted(const RunConditions& c) {
    if (!c.disk) return std::nullopt;
    // Looks through the whole stack of layers, as dm-crypt may lie above or below another one.
    // VolumeLayer passes over dm-crypt, so a partition with both kinds of layer gets both notes.
    for (const std::string& layer : c.disk->layers)
        if (layer == "dm-crypt")
            return Worded(
                N_("The partition is encrypted (dm-crypt): the processor's work on "
                   "every transfer can lower the score."));
    return std::nullopt;
}

Finding VolumeLayer(const RunConditions& c) {
    if (!c.disk) return std::nullopt;
    // Only the first layer other than dm-crypt is named; further ones add no second note.
    for (const std::string& layer : c.disk->layers)
        if (layer != "dm-crypt")
            return Worded(N_("The partition is on a %s volume, not on the disk itself: the "
                             "layer's work is in the score."),
                          {layer});
    return std::nullopt;
}

Finding OtherIo(const RunConditions& c) {
    if (!c.disk) return std::nullopt;
    const std::uint64_t bytes = OtherDiskBytes(c);
    if (bytes < kOtherDiskBytes) return std::nullopt;
    // TRANSLATORS: %1$s is the megabytes, %2$s the disk's name (sda).
    return Worded(N_("Other programs moved %1$s MB on %2$s during the run; the score is likely "
                     "low."),
                  {Megabytes(bytes), c.disk->disk}, {{"bytes", static_cast<double>(bytes)}});
}

// The write phase wrote about as much as was free at the start.
Finding PartitionFull(const RunConditions& c) {
    // Without a free-space figure from before the run there is nothing to compare the writes with.
    if (!c.disk || !c.diskBefore.freeBytes) return std::nullopt;
    const std::uint64_t written = c.diskAfter.ownWrittenBytes > c.diskBefore.ownWrittenBytes
                                      ? c.diskAfter.ownWrittenBytes - c.diskBefore.ownWrittenBytes
                                      : 0;
    const std::uint64_t free = *c.diskBefore.freeBytes;
    // Full means that the process wrote to within 64 MiB of the free space. With 1000000000 bytes
    // free, 940000000 written gives a note and 900000000 does not. The test for zero matters when
    // less than 64 MiB was free: the sum would then reach the free space with nothing written.
    if (written == 0 || written + kOtherDiskBytes < free) return std::nullopt;
    return Worded(N_("The partition filled up during the write phase (%s MB were free): the write "
                     "phase ended early, and a nearly full partition is slower."),
                  {Megabytes(free)},
                  {{"free_bytes", static_cast<double>(free)},
                   {"written_bytes", static_cast<double>(written)}});
}

// Which tests a kind of note applies to, by what the test times.
bool AnyTest(const KindDescriptor&) { return true; }
// These predicates look at the descriptor's flags, not at the test kind, so a new kind gets its
// notes from the flags it sets.
bool TimesTheProcessor(const KindDescriptor& test) { return test.processorTest; }
bool DrawsInAWindow(const KindDescriptor& test) { return test.drawsInWindow; }
bool TimesADisk(const KindDescriptor& test) { return test.usesPartition; }
// A disk test has its own figure for the work of others (other I/O on its device).
bool ComputesOrDraws(const KindDescriptor& test) { return !test.usesPartition; }
// For a drawing test, the X server's kind says what matters.
bool TimesTheMachine(const KindDescriptor& test) { return !test.drawsInWindow; }

// One row of the table: NotesOf asks appliesTo first and calls find only for tests that pass, then
// gives the finding the row's key.
struct NoteKind {
    const char* key;
    bool (*appliesTo)(const KindDescriptor&);
    Finding (*find)(const RunConditions&);
};

// The order here is the order of the notes and so of the sentences in the paragraph. A finding
// function has no effect until it has a row. For the disk tests, which leave out other_load,
// other_io reports the work of others.
const NoteKind kNoteKinds[] = {
    {"other_load", ComputesOrDraws, OtherLoad},
    {"steal_time", ComputesOrDraws, Steal},
    {"frequency_governor", TimesTheProcessor, Governor},
    {"frequency_boost", TimesTheProcessor, Boost},
    {"thermal_throttle", ComputesOrDraws, Throttle},
    {"on_battery", AnyTest, Battery},
    {"virtual_machine", TimesTheMachine, VirtualMachine},
    {"fewer_cpus", TimesTheProcessor, FewerCpus},
    {"x_server", DrawsInAWindow, XServer},
    {"virtual_disk", TimesADisk, VirtualDisk},
    {"rotating_disk", TimesADisk, RotatingDisk},
    {"encrypted_disk", TimesADisk, Encrypted},
    {"volume_layer", TimesADisk, VolumeLayer},
    {"other_io", TimesADisk, OtherIo},
    {"partition_full", TimesADisk, PartitionFull},
};

// A note without a wording is shown by its English text. The others are translated from the
// template and filled with the values afterwards, so the catalog is searched for the unfilled
// sentence. The count goes along only when there is a plural form.
std::string InTheUsersLanguage(const RunNote& note) {
    if (!note.wording) return note.text;
    if (!note.pluralWording) return platform::Translated(note.wording, note.values);
    return platform::TranslatedPlural({note.wording, note.pluralWording}, note.count, note.values);
}

}  // namespace

std::vector<RunNote> NotesOf(const RunConditions& conditions) {
    std::vector<RunNote> notes;
    const KindDescriptor* test = FindDescriptor(conditions.test);
    // A kind without a descriptor, as None may be, gives an empty list instead of an error.
    if (!test) return notes;
    for (const NoteKind& kind : kNoteKinds) {
        if (!kind.appliesTo(*test)) continue;
        if (Finding note = kind.find(conditions)) {
            // The finding functions leave the key empty, so the table is the one place where keys
            // are set.
            note->key = kind.key;
            notes.push_back(std::move(*note));
        }
    }
    return notes;
}

std::string NotesParagraph(const std::vector<RunNote>& notes) {
    std::string paragraph;
    for (const RunNote& note : notes)
        paragraph += (paragraph.empty() ? "" : "\n") + InTheUsersLanguage(note);
    return paragraph;
}

// Expects ascending numbers without duplicates. For 0, 2, 3, 6 the first pass writes "0", the
// second runs from 2 to 3 and adds ",2-3", the third adds ",6". An empty list gives an empty text.
std::string CpuRanges(const std::vector<unsigned>& cpus) {
    std::string text;
    for (std::size_t i = 0; i < cpus.size();) {
        std::size_t last = i;
        while (last + 1 < cpus.size() && cpus[last + 1] == cpus[last] + 1) ++last;
        text += (text.empty() ? "" : ",") + std::to_string(cpus[i]);
        if (last > i) text += "-" + std::to_string(cpus[last]);
        // Goes on behind the whole run; last is at least i, so the loop moves forward each time.
        i = last + 1;
    }
    return text;
}
