// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/commands/listing_writer.h"

// `kelvo-cli import`: appends each results file to the program's database of
// its category, as the Results tab's "Save to program's database..." does,
// unless the record checker refuses it. Answers an exit status: failed when
// any file was refused or could not be added.
int ImportResultsFiles(const std::vector<std::string>& files);

// `kelvo-cli database`: the records of a category's database, highest score
// first, with the device count that the Results tab shows, by `writer`.
int ListDatabase(const std::string& categoryText, const ListingWriter& writer);
