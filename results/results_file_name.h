#pragma once

#include <string>

// A results file's path as both front ends complete it: ".kvr" appended when
// the file name has no extension of its own.
std::string ResultsFilePath(const std::string& name);
