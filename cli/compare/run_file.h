// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_identity.h"

// What one side of a comparison holds of a test: the scores of its runs and
// what the runs said about themselves.
struct TestRuns {
    std::string test;  // as the file names it: cpu, fpu, 2d, hdd
    std::vector<double> scores;
    // The runs' precise_score, of those that carry one; `precise`: `scores`
    // holds them, as both sides of the comparison carried one for every run.
    std::vector<double> preciseScores;
    bool precise = false;
    // Each distinct one once, in the order first seen.
    std::vector<std::string> descriptions;
    std::vector<double> runSeconds;
    // A kind of note (its key), with the text of the first run that gave it:
    // the figures in it may differ from run to run.
    struct Note {
        std::string key;
        std::string text;
        std::size_t runs = 0;  // how many runs gave it
        bool textsDiffer = false;
    };
    std::vector<Note> notes;
    // An `all` that skipped the test says so instead of running it.
    std::string skipReason;
    // ... and one whose test failed says that.
    bool failed = false;
    // What the runs' conditions measured of other programs' CPU use and of
    // the host's steal, in CPUs, for the runs that measured it.
    std::vector<double> otherCpus, stealCpus;
};

// The JSON output of kelvo-cli: one run, a series of runs, or `all`'s one
// object per test and line. Outputs put one after another are read as one,
// so a test named twice pools its runs.
struct RunFile {
    std::vector<TestRuns> tests;
    const TestRuns* Find(const std::string& test) const;
};

// Compares by precise_score each test whose every run carries one on both sides.
void UsePreciseScores(RunFile& base, RunFile& next);

// Far above what any output holds (all four tests, 99 runs each, with their
// notes, stay under 2 MB), and small enough to read whole.
constexpr std::size_t kMaxRunFileBytes = 16u << 20;

// The tests of a file's text, or nothing and why not in `error`: not JSON,
// JSON that is not kelvo-cli's runs, or no test at all.
std::optional<RunFile> ParseRunFile(const std::string& text, std::string& error);

// Reads the regular file that `path` reaches (a link only when it is the
// user's own) and parses it; the error says why not, without the path.
// `source`, when given, is set to the file that was read, so that no output
// of the call replaces it.
std::optional<RunFile> ReadRunFile(const std::string& path, std::string& error,
                                   platform::FileIdentity* source = nullptr);
