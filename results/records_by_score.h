// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "results/categories.h"
#include "results/line_reader.h"
#include "results/score_files.h"

// The records of a database file, highest score first and equal scores in
// file order, for a listing of a database of any size: it holds each
// record's score and place in the order, and reads the records themselves
// again in windows of that order, one walk of the file per window. The file
// stays open under its shared lock from the first walk to the last, so an
// append cannot slip in between them.
class RecordsByScore {
public:
    // Opens the file as `rule` allows, locks it and walks it once for the
    // scores. At most `windowBytes` of records are held at once, and at least one.
    RecordsByScore(const std::string& path, const Category& category, std::size_t windowBytes,
                   platform::LinkRule rule);

    // False when the file could not be opened or its lock not had in time.
    bool IsOpen() const { return open_; }

    // Hands the records on in their order; false when a walk of the file failed.
    bool ForEach(const std::function<void(const ScoreRecord&)>& each);

private:
    LineReader reader_;
    const Category& category_;
    bool open_ = false;
    std::vector<std::uint32_t> place_;       // by file order: the record's place in the order
    std::vector<std::uint32_t> windowEnds_;  // the place just after each window's last record
};

// The window of a listing: half the file's size, and no less than 16 MiB,
// so that a small database is read twice and a large one in a few walks.
std::size_t ListingWindowBytes(std::uint64_t fileBytes);
