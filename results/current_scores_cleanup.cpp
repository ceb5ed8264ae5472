// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/current_scores_cleanup.h"

#include <unistd.h>

#include "results/categories.h"
#include "results/current_score_folder.h"

// Goes through the categories in table order and ignores unlink's result; a folder set with
// SetCurrentScoreFolder is followed here too.
void DeleteCurrentScoreFiles() {
    for (const Category& category : Categories()) unlink(CurrentScorePath(category).c_str());
}
