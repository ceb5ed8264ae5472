// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/files/file_identity.h"

// The current-score files are this machine's results while a window program
// runs. Several instances may share the folder: each holds a shared lock on
// the folder's instances file while it runs, and the one that ends last, as
// an exclusive lock tells, removes all of them; any other removes only those
// it wrote, so that the others' results stay.

// The instances file beside the current-score files.
constexpr const char* kInstancesLockFile = "Instances.lock";

// Counts this process among the instances on the current-score folder until
// DeleteCurrentScoreFiles. When the instances file cannot be had (a
// read-only folder, a link in its place) the process is not counted, and its
// end removes only its own files: it may not be the last.
void JoinCurrentScoreInstances();

// Notes the file just written at the path, as it stood there once in place.
void NoteWrittenCurrentScore(const std::string& path, const platform::FileIdentity& written);

// Deletes the current-score files of the current-score folder, CPU first: all
// of them when this process joined the instances and is the last, else each
// only when this process wrote it and it is still that file (the same inode,
// size and change time). Only a regular file with one link is deleted, in the
// folder held open, never through a link. A file that is missing, someone
// else's or cannot be deleted is no error.
void DeleteCurrentScoreFiles();
