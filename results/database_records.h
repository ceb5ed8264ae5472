// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_reach.h"
#include "results/categories.h"
#include "results/line_reader.h"
#include "results/score_files.h"

// Whole records, counts included, for the tools that check and merge them;
// the Results tab itself reads only what ScanDatabase hands on.

// Hands every record of an open database file to `each` in file order, from
// the file's first byte, each description as its line holds it (cut as a
// reader cuts it). When `wanted` is given, only the records it wants by their
// index in the file are read and handed on; the others are passed over.
// Answers the number of records met.
std::size_t WalkDatabaseRecords(LineReader& reader, const Category& category,
                                const std::function<void(ScoreRecord&)>& each,
                                const std::function<bool(std::size_t)>& wanted = {});

// Every record of a database file in file order, each description as its line
// holds it (cut as a reader cuts it). Nothing when the file cannot be opened
// under `rule` or its shared lock is not had in time.
std::optional<std::vector<ScoreRecord>> ReadDatabaseRecords(const std::string& path,
                                                            const Category& category,
                                                            platform::LinkRule rule);

// A results file of the category with its counts: empty when ReadResultsFile
// does not accept it for that category. A count line that is missing reads as
// an absent count, so that `counts` may hold fewer than the category's lines.
std::optional<ScoreRecord> ReadResultsRecord(const std::string& path, const Category& category);

// The category whose results file this is, by its category line; null when
// the file cannot be opened or names no category.
const Category* CategoryOfResultsFile(const std::string& path);
