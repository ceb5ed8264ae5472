#pragma once

#include <string>

namespace platform {

// Everything from the last '/' of an executable's path on removed:
// "/opt/kelvo/kelvo-benchmark" gives "/opt/kelvo", "/kelvo-benchmark" gives "".
std::string FolderOfExecutable(const std::string& executablePath);

// The base name of an executable's path, without its extension.
std::string ApplicationNameOf(const std::string& executablePath);

// The running executable's full path, from /proc/self/exe.
std::string ExecutablePath();

// The folder that holds the running executable, without a trailing '/',
// unless another folder was put in its place with SetProgramFolder.
std::string ProgramFolder();

// Puts a folder in place of the executable's own (an empty text restores it).
void SetProgramFolder(std::string folder);

// ProgramFolder(), a '/' and the file name.
std::string ProgramFilePath(const std::string& fileName);

// The caption of every message box: the executable's name without extension.
std::string ApplicationName();

}  // namespace platform
