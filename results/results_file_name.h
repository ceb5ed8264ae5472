// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// A results file's path as both front ends complete it: ".kvr" appended when
// the file name has no extension of its own. Nothing for a name that ends in
// a slash or names a folder: a results file is never made inside or beside it.
std::optional<std::string> ResultsFilePath(const std::string& name);

// Why ResultsFilePath refused a name.
extern const char* const kResultsNameIsFolder;
