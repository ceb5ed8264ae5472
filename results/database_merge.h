// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "results/categories.h"

// Contributed results files live in one folder per category below the
// contributions folder: cpu/, fpu/, 2d/ and hdd/.
const char* ContributionFolderName(const Category& category);

// Builds each shipped database of `outputFolder` from the one in
// `shippedFolder` followed by the accepted records of its category's
// contributions, in the order of their file names. Every file is checked
// before anything is written: when any is refused, no database is written and
// the answer holds one line per refused file, "path: reason".
std::vector<std::string> MergeContributions(const std::string& shippedFolder,
                                            const std::string& contributionsFolder,
                                            const std::string& outputFolder);
