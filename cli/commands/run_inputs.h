// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why an output of a run may not be written at `path`: it reaches a file
// that the run reads (a database of the data folder, or a current-score
// file there), by whatever name, link or hard link, and the message names
// that file. Empty when it reaches none of them.
std::string RunInputAt(const std::string& path);
