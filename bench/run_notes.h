// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bench/run_conditions.h"

// One finding about a run's conditions: a key that stays the same from
// release to release, a sentence saying what was seen and what it does to the
// score, and the figures it was drawn from.
struct RunNote {
    std::string key;
    std::string text;
    std::vector<std::pair<std::string, double>> figures;
};

// The thresholds above a quiet desktop's own background, which stays below
// a tenth of a CPU and a few megabytes of disk traffic in a run.
constexpr double kOtherLoadCpus = 0.5;
constexpr double kStealCpus = 0.1;
constexpr std::uint64_t kOtherDiskBytes = 64ull << 20;

// The notes of a run, in the table's order.
std::vector<RunNote> NotesOf(const RunConditions& conditions);

// The notes' sentences as one paragraph, for the end of a completion message.
std::string NotesParagraph(const std::vector<RunNote>& notes);

// "0-3,6": CPU numbers as the kernel lists them.
std::string CpuRanges(const std::vector<unsigned>& cpus);
