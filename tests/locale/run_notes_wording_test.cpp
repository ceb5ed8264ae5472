// SPDX-License-Identifier: GPL-3.0-or-later
// The window words the notes after a completion message in the user's
// language, with the figures and names as the program wrote them, in the
// order and the plural form the language takes; the English sentence, which
// the command line prints, is unchanged by that.
#include <gtest/gtest.h>

#include "bench/run_notes.h"
#include "use_locale.h"

namespace {

// Checks the wording of run notes from a table in which each case alters fresh run conditions so
// that exactly one note results. That note is worded under the German locale and again under C,
// with its own English text as the fixed point. A new case must raise a single note, or the test
// stops at the count.
struct Case {
    const char* name;
    void (*set)(RunConditions&);
    const char* german;
};

const Case kCases[] = {
    {"other programs busy on 1.7 CPUs",
     [](RunConditions& c) {
         // 1700 busy ticks out of 4000 on 4 CPUs make 1700 / 4000 * 4 = 1.7 CPUs.
         c.after.countedCpus = 4;
         c.after.allTicks = 4000;
         c.after.busyTicks = 1700;
     },
     "Andere Programme haben während des Laufs 1.7 CPUs beansprucht; die Punktzahl ist "
     "wahrscheinlich zu niedrig."},
    {"two governors on three CPUs",
     [](RunConditions& c) {
         // CPUs 0 and 2 of one governor and 3 of the other merge into the list "0,2-3", and the
         // verb is plural.
         c.processor.governors = {{"powersave", {0, 2}}, {"schedutil", {3}}};
     },
     "CPUs 0,2-3 verwenden den Frequenz-Governor powersave, schedutil, der den Takt unter seinem "
     "Höchstwert halten kann; die Punktzahlen schwanken dadurch stärker von Lauf zu Lauf."},
    {"powersave on one CPU",
     [](RunConditions& c) {
         c.processor.governors = {{"powersave", {3}}};
     },
     "CPU 3 verwendet den Frequenz-Governor powersave, der den Takt unter seinem Höchstwert "
     "halten kann; die Punktzahlen schwanken dadurch stärker von Lauf zu Lauf."},
    {"slowed down for heat once",
     [](RunConditions& c) {
         c.before.throttleEvents = 5;
         // One event more than before, 6 - 5, takes the word "einmal"; the next case has 7 - 5 = 2
         // and takes the figure.
         c.after.throttleEvents = 6;
     },
     "Der Prozessor wurde während des Laufs einmal wegen zu hoher Temperatur gedrosselt; die "
     "Punktzahl ist wahrscheinlich zu niedrig."},
    {"slowed down for heat twice",
     [](RunConditions& c) {
         c.before.throttleEvents = 5;
         c.after.throttleEvents = 7;
     },
     "Der Prozessor wurde während des Laufs 2-mal wegen zu hoher Temperatur gedrosselt; die "
     "Punktzahl ist wahrscheinlich zu niedrig."},
    {"other programs moved 512 MB on sda: the German puts the disk first",
     [](RunConditions& c) {
         c.test = TestKind::Hdd;
         // The disk needs a value before its name can be set through the arrow.
         c.disk = platform::DiskConditions{};
         c.disk->disk = "sda";
         c.diskAfter.readBytes = 512000000;
     },
     "Andere Programme haben während des Laufs auf sda 512 MB übertragen; die Punktzahl ist "
     "wahrscheinlich zu niedrig."},
    {"a virtual machine by name", [](RunConditions& c) { c.processor.dmiVendor = "QEMU"; },
     "Dies ist eine virtuelle Maschine (QEMU): Der Host und seine anderen Gäste können die "
     "Punktzahl beeinflussen."},
    {"on battery", [](RunConditions& c) { c.processor.onBattery = true; },
     "Der Computer läuft im Akkubetrieb; Energiesparfunktionen können die Punktzahl senken."},
};

TEST(RunNotesWording, TheWindowsParagraphIsGermanUnderAGermanLocaleAndEnglishUnderC) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RunConditions conditions;
        conditions.test = TestKind::Cpu;
        // Runs after the default test kind is set, so that the disk case can replace it.
        c.set(conditions);
        const std::vector<RunNote> notes = NotesOf(conditions);
        // Fatal, because notes[0] is read next.
        ASSERT_EQ(notes.size(), 1u);
        const std::string english = notes[0].text;

        UseLocale(kGerman);
        EXPECT_EQ(NotesParagraph(notes), c.german);
        // Notes built anew under German must still carry the English text.
        EXPECT_EQ(NotesOf(conditions)[0].text, english);
        // Back to C before the next case builds its notes.
        UseLocale("C");
        EXPECT_EQ(NotesParagraph(notes), english);
    }
}

}  // namespace
