// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_reach.h"
#include "results/categories.h"
#include "results/score_files.h"

// The one judge of whether a results file may join a reference database: the
// build asks it for every contributed file, `kelvo-cli import` for every file
// it is given.
struct RecordCheck {
    const Category* category = nullptr;  // the file's own category, when it names one
    std::optional<ScoreRecord> record;   // there when the file was accepted
    std::string refusal;                 // why not, in words; empty when accepted
};

// Checks the results file at `path` for the database of `wanted` (any
// category when null) that already holds `present`. A file is refused when
// the Results tab would not load it, when it is another category's, when its
// score is 0 or does not follow from its rates, or when a record with the
// same description and rates is already there.
RecordCheck CheckResultsRecord(const std::string& path, const Category* wanted,
                               const std::vector<ScoreRecord>& present);

// Whether the database file at `path` already holds a record with the same
// description and rates as `candidate`: the file is read through once under
// its shared lock, one record held at a time, so that a database of any size
// is looked through in little memory. Nothing when the file cannot be opened
// under `rule` or its lock is not had in time.
std::optional<bool> DatabaseHoldsRecord(const std::string& path, const Category& category,
                                        const ScoreRecord& candidate, platform::LinkRule rule);

// The refusal of a record that the category's database already holds.
std::string DuplicateRefusal(const Category& category);

// The score that a record's rates (in file order) give by the category's formula.
std::uint32_t ScoreOfCounts(const Category& category, const std::vector<std::uint32_t>& counts);
