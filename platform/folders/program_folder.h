// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/folders/data_folder.h"

namespace platform {

// Everything from the last '/' of an executable's path on removed:
// "/opt/kelvo/kelvo-benchmark" gives "/opt/kelvo", "/kelvo-benchmark" gives "".
std::string FolderOfExecutable(const std::string& executablePath);

// The base name of an executable's path, without its extension.
std::string ApplicationNameOf(const std::string& executablePath);

// The running executable's full path, from /proc/self/exe.
std::string ExecutablePath();

// What the choice of the program folder depends on.
struct FolderFacts {
    std::string executableFolder;
    bool executableFolderWritable = false;
    // The executable runs from an install: its data folder exists beside bin/.
    bool installed = false;
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, else the user's entry in the password database
};

// The read-only data folder of an install whose executables are in
// executableFolder: "/usr/bin" gives "/usr/share/kelvo-benchmark".
std::string InstalledDataFolderOf(const std::string& executableFolder);

// $XDG_DATA_HOME/kelvo-benchmark, else ~/.local/share/kelvo-benchmark; empty
// when neither base is an absolute path (a relative one is ignored).
std::string UserDataFolderOf(const std::string& xdgDataHome, const std::string& home);

// Where the current-score files and the databases live: the executable's own
// folder when the user can write it and it is not an install's bin/ (a build
// tree, a folder unpacked in the home directory), else the per-user data
// folder. Without a usable home it stays the executable's folder.
std::string ChooseProgramFolder(const FolderFacts& facts);

// Where the reference databases that came with the program are: the install's
// data folder, or the executable's own folder when it was simply unpacked.
std::string ShippedDatabaseFolder(const FolderFacts& facts);

// The facts for this process: its executable, its user and its environment.
FolderFacts CurrentFolderFacts();

// The program folder and what keeps it from serving, if anything: a per-user
// folder that cannot be created (its base is a file, the home folder is
// read-only) or a folder that cannot be written.
struct SettledFolder {
    std::string folder;
    DataFolderFault fault;
};

// ChooseProgramFolder; when that is the per-user folder, it is also created
// (mode 0700) and given copies of the shipped databases it lacks.
SettledFolder SettleProgramFolder(const FolderFacts& facts);

// The folder of the program's writable files, settled once for the process:
// the folder KELVO_DATA_DIR names, else the one CurrentFolderFacts() gives,
// without a trailing '/', unless another folder was
// put in its place with SetProgramFolder.
std::string ProgramFolder();

// What keeps the settled program folder from serving; none for a folder named
// in KELVO_DATA_DIR (the front ends check that one themselves) or one put in
// its place.
DataFolderFault ProgramFolderFault();

// Puts a folder in place of the program folder (an empty text restores it);
// a settled one brings its fault along.
void SetProgramFolder(std::string folder);
void SetProgramFolder(SettledFolder settled);

// ProgramFolder(), a '/' and the file name.
std::string ProgramFilePath(const std::string& fileName);

// The executable's name without extension, as its messages on standard error
// start.
std::string ApplicationName();

}  // namespace platform
