// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Deletes the four current-score files of the program folder, CPU first.
// A file that is missing or cannot be deleted is no error.
void DeleteCurrentScoreFiles();
