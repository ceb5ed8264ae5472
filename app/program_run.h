// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one run: a box first when the program folder cannot serve,
// then the sheet shown modally until OK, Cancel or its close
// box, then the workers of the latest run waited for and the current-score
// files that this run wrote deleted.
void RunBenchmarkSheet();
