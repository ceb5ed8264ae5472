// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "results/categories.h"

// The folder of the current-score files: the program folder, unless a front
// end put a folder of its own in its place (the command line keeps its run's
// file out of the folder that a window program may be using).
std::string CurrentScoreFolder();

// An empty text restores the program folder.
void SetCurrentScoreFolder(std::string folder);

// CurrentScoreFolder(), a '/' and the category's current-score file name.
std::string CurrentScorePath(const Category& category);
