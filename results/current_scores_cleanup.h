// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/file_identity.h"

// The current-score files that this process wrote, kept so that its end
// removes those and nothing else: another instance on the same folder may
// have written, or replaced, any of them.

// Notes the file just written at the path, as it stood there once in place.
void NoteWrittenCurrentScore(const std::string& path, const platform::FileIdentity& written);

// Deletes the current-score files of the current-score folder, CPU first,
// each only when this process wrote it and it is still that file: the same
// inode, size and change time. A file that is missing, someone else's or
// cannot be deleted is no error.
void DeleteCurrentScoreFiles();
