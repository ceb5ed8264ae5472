// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <vector>

// A line of output with what varies from run to run made alike: numbers,
// device names in brackets, paths, runs of spaces, and in a note the names in
// parentheses.
std::string LineShape(const std::string& line);

// What a line says about the machine: Note: lines and the metrics' note
// samples are notes; standing notes are those that every run on one machine
// prints alike (a virtual machine, the X server, the disk), the others depend
// on the moment (other programs' load, a wide spread).
enum class LineKind { Plain, StandingNote, PassingNote };
LineKind KindOf(const std::string& line);

// The shapes of the standing notes among the lines.
std::set<std::string> StandingNotes(const std::vector<std::string>& lines);

// What the comparison of one example found.
struct ShapeCheck {
    std::vector<std::string> faults;
    // Notes of one side only that depend on the machine, said but not faulted.
    std::vector<std::string> machineNotes;
};

// Compares what a document shows with what the program printed. The plain
// lines must be the same in the same order (a run of equal lines, such as a
// table's rows whose number depends on the machine, counts as one). Notes sit
// between them: a standing note that both the documents and this machine show
// somewhere (`shared`) must be where the document has it, and the notes both
// sides have must come in the same order; the rest are this machine's or the
// documents' machine's own.
ShapeCheck CompareShape(const std::vector<std::string>& shown,
                        const std::vector<std::string>& printed,
                        const std::set<std::string>& shared);
