#pragma once

#include <string>

// The results file's name as the save dialog completes it: ".kvr" appended
// when the file name has no extension of its own.
std::string ResultsFilePath(const std::string& name);
