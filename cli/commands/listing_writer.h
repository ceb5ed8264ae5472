// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "results/categories.h"
#include "results/score_files.h"

// How `database` lists a category's records, chosen once for the call. The
// records come a window at a time, each written as it is read.
class ListingWriter {
public:
    virtual ~ListingWriter() = default;
    virtual std::string Head(const Category& category, const std::string& path,
                             std::uint32_t deviceCount) const = 0;
    virtual std::string Record(const Category& category, const ScoreRecord& record,
                               bool first) const = 0;
    virtual std::string Tail() const = 0;
};
