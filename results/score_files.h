// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/categories.h"

// The current-score files and reference databases live in the program folder;
// results files anywhere the user chooses. Every operation opens, uses and
// closes its file; one that cannot be opened or created does nothing. Only
// regular files are read or written; a symbolic link is never followed in
// the program folder, and elsewhere only when the running user owns it. A
// written file is replaced whole or left as it was, and an append is added
// whole or not at all.

struct ScoreRecord {
    std::uint32_t score = 0;
    std::string description;
    std::vector<std::uint32_t> counts;  // in the category's file order
};

// Empty when written, else why not; a run goes on whether or not its file
// was written.
std::string WriteCurrentScore(const Category& category, std::uint32_t score,
                              const std::string& description,
                              const std::vector<std::uint32_t>& counts);
bool CurrentScoreExists(const Category& category);
std::optional<std::uint32_t> ReadCurrentScore(const Category& category);
std::optional<ScoreRecord> ReadCurrentRecord(const Category& category);

// Calls the visitor with each record's description (its line break replaced by
// one space) and score, in file order; answers the number of records.
using DatabaseVisitor = std::function<void(const std::string& description, std::uint32_t score)>;
std::uint32_t ScanDatabase(const Category& category, const DatabaseVisitor& visitor);

// The category's database in the program folder, as a failure names it.
std::string DatabaseFilePath(const Category& category);

// The two writes the user asks for answer an empty text when the file was
// written, else why not in the system's words; the file is then unchanged.
std::string AppendDatabaseRecord(const Category& category, const std::string& description,
                                 std::uint32_t score, const std::vector<std::uint32_t>& counts);

std::string WriteResultsFile(const std::string& path, const Category& category, std::uint32_t score,
                             const std::string& description,
                             const std::vector<std::uint32_t>& counts);

enum class ResultsFileStatus { CannotOpen, OtherCategory, Ok };
struct ResultsFileAnswer {
    ResultsFileStatus status = ResultsFileStatus::CannotOpen;
    std::uint32_t score = 0;
    std::string description;
    std::string error;  // why it could not be opened
};
ResultsFileAnswer ReadResultsFile(const std::string& path, const std::string& categoryName);
