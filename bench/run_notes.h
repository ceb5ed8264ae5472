// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bench/run_conditions.h"

// One finding about a run's conditions: a key that stays the same from
// release to release, a sentence saying what was seen and what it does to the
// score, and the figures it was drawn from. The sentence is in English, for
// the command line and files; the window words it again from its template
// (marked for the catalog, filled with `values` as platform::Filled does).
struct RunNote {
    std::string key;
    std::string text;
    std::vector<std::pair<std::string, double>> figures;
    const char* wording = nullptr;        // null: `text` is the note's only wording
    std::vector<std::string> values{};    // {} lets English-only notes leave it out
    const char* pluralWording = nullptr;  // set: `wording` is the form for a `count` of one
    unsigned long count = 0;
};

// The thresholds above a quiet desktop's own background, which stays below
// a tenth of a CPU and a few megabytes of disk traffic in a run.
constexpr double kOtherLoadCpus = 0.5;
constexpr double kStealCpus = 0.1;
constexpr std::uint64_t kOtherDiskBytes = 64ull << 20;

// The notes of a run, in the table's order.
std::vector<RunNote> NotesOf(const RunConditions& conditions);

// The notes' sentences in the user's language as one paragraph, for the end
// of the window's completion message.
std::string NotesParagraph(const std::vector<RunNote>& notes);

// "0-3,6": CPU numbers as the kernel lists them.
std::string CpuRanges(const std::vector<unsigned>& cpus);
