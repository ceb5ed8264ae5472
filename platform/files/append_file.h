// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_reach.h"

namespace platform {

// Adds `bytes` at the end of the regular file at `path`, or of the regular
// file that a symbolic link there leads to when `rule` follows it; a missing
// file is created. The
// whole append, and its roll-back, happen under an exclusive lock of the file,
// so that appenders in other processes wait for each other: a write that
// fails half-way is cut back to the length it began at, and no other
// process's record can have come after that length in the meantime.
//
// `separator` (a line break) is written first unless the file already ends
// with a line feed, so that a file an editor gave a final line break does not
// gain a blank line.
//
// Answers an empty text when all the bytes were added, else why not in the
// system's words; the file is then as it was.
std::string AppendToFile(const std::string& path, std::string_view separator,
                         std::string_view bytes, LinkRule rule);

}  // namespace platform
